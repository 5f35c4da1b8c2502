#pragma once
// The game's folders: the data folder (scenes, prefabs, settings.json), the
// streaming-assets folder (files the game reads by name, also through file://
// web requests) and the persistent data folder (preference store, icon cache).
// Defaults come from the build and the environment; the command line may set
// each one. Paths are absolute and carry no trailing slash.
#include <string>

namespace engine {

class Paths {
  public:
    // The data folder, the first of: the one set (--data-root), env
    // BUSLINE_DATA_DIR, <exe>/../share/busline when it holds scenes/build.json
    // (an installed game), the source tree's data folder the build names.
    static std::string dataDir();
    // Replaces the data folder; empty goes back to the default.
    static void setDataDir(const std::string& dir);

    // The streaming-assets folder: dataDir() + "/streaming" unless set.
    static std::string streamingDir();
    // Replaces the streaming-assets folder (--streaming-dir); empty goes back to the default.
    static void setStreamingDir(const std::string& dir);
    // The streaming-assets folder as a web request address: "file://" + the folder,
    // with '%', '?' and '#' escaped; append "/" + a file name to fetch one of its files.
    static std::string streamingUrl();
    // The address of the file fileName in the streaming-assets folder, escaped the same way.
    static std::string streamingUrl(const std::string& fileName);
    // "file://" + the absolute path, with '%', '?' and '#' escaped.
    static std::string fileUrl(const std::string& path);

    // The persistent data folder, created on first use: $XDG_DATA_HOME/busline
    // (an absolute XDG_DATA_HOME only), else ~/.local/share/busline, unless set.
    // A folder that cannot be made is one error line (once); the path is returned anyway.
    static std::string persistentDir();
    // Replaces the persistent data folder (--data-dir); empty goes back to the default.
    static void setPersistentDir(const std::string& dir);

    // Forgets every folder set by the setters.
    static void resetOverrides();
};

}  // namespace engine
