#include "platform/files/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>


namespace engine {
namespace {

// In the three folder strings, empty means "not set", so a setter stores "" to go back to the
// default.
struct Folders {
    std::mutex mutex;
    std::string data;
    std::string streaming;
    std::string persistent;
    std::string lastMade;  // the persistent folder already made (or tried), so it is made once
};

Folders& folders() {
    static Folders f;
    return f;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Absolute, without "." / ".." parts or a trailing slash.
std::string clean(const std::string& dir) {
    // Run from /srv, "data/../x/" normalizes to "/srv/x/"; the trailing slash leaves no file name,
    // so parent_path() turns it into "/srv/x".
    std::filesystem::path path = std::filesystem::absolute(dir).lexically_normal();
    if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
    return path.string();
}

std::string homeDir() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    // Without HOME the user's entry in the password database decides; "." is the last resort,
    // which clean() later makes absolute.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string defaultPersistentDir() {
    std::string xdg = environment("XDG_DATA_HOME");
    // Relative values are invalid for XDG_DATA_HOME and are ignored.
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) return clean(xdg + "/busline");
    return clean(homeDir() + "/.local/share/busline");
}

// <exe>/../share/busline, when the program runs from an installed tree that has it.
std::string installedDataDir() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    // An executable at /opt/x/bin/busline gives /opt/x/share/busline.
    std::filesystem::path data = exe.parent_path().parent_path() / "share" / "busline";
    return std::filesystem::is_regular_file(data / "scenes" / "build.json", error) ? data.string() : "";
}

}  // namespace

std::string Paths::dataDir() {
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    if (!f.data.empty()) return f.data;
    std::string fromEnvironment = environment("BUSLINE_DATA_DIR");
    if (!fromEnvironment.empty()) return clean(fromEnvironment);
    // Looked up on the first call that gets this far and then kept, while the environment variable
    // above is read afresh on each call.
    static const std::string installed = installedDataDir();
    return clean(installed.empty() ? BUSLINE_SOURCE_DATA_DIR : installed);
}

void Paths::setDataDir(const std::string& dir) {
    std::string value = dir.empty() ? "" : clean(dir);
    std::lock_guard lock(folders().mutex);
    folders().data = value;
}

std::string Paths::streamingDir() {
    {
        // The inner block releases the lock before dataDir() takes the same mutex; holding it
        // across that call would deadlock.
        std::lock_guard lock(folders().mutex);
        if (!folders().streaming.empty()) return folders().streaming;
    }
    return dataDir() + "/streaming";
}

std::string Paths::fileUrl(const std::string& path) {
    std::string url = "file://";
    for (char c : path) {
        if (c == '%')
            url += "%25";
        else if (c == '?')
            url += "%3F";
        else if (c == '#')
            url += "%23";
        else
            url += c;
    }
    return url;
}

std::string Paths::streamingUrl() {
    return fileUrl(streamingDir());
}

std::string Paths::streamingUrl(const std::string& fileName) {
    return fileUrl(streamingDir() + "/" + fileName);
}

void Paths::setStreamingDir(const std::string& dir) {
    std::string value = dir.empty() ? "" : clean(dir);
    std::lock_guard lock(folders().mutex);
    folders().streaming = value;
}

std::string Paths::persistentDir() {
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    std::string dir = f.persistent.empty() ? defaultPersistentDir() : f.persistent;
    if (dir != f.lastMade) {
        // Recorded before the attempt, so a folder that cannot be made is not retried on each
        // call; a different folder is tried again.
        f.lastMade = dir;
        // A folder that cannot be made is reported by its first user (the
        // preference store at start-up), once.
        std::error_code error;
        std::filesystem::create_directories(dir, error);
    }
    return dir;
}

void Paths::setPersistentDir(const std::string& dir) {
    std::string value = dir.empty() ? "" : clean(dir);
    std::lock_guard lock(folders().mutex);
    folders().persistent = value;
}

void Paths::resetOverrides() {
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    f.data.clear();
    f.streaming.clear();
    f.persistent.clear();
    // Makes the next persistentDir() create its folder again, even if the path is the same as
    // before.
    f.lastMade.clear();
}

}  // namespace engine
