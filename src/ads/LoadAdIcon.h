#pragma once
// The icon cache of the cross-promotion icons, on the object named
// "LoadAdIcon" and kept across scene changes. loadAddsicon (called by the
// boot loader) caches the icon of each promoted game in turn, once: an icon
// already in the persistent data folder is not downloaded again; a failed
// download stops the chain (the widgets then download on demand).
#include <string>

#include "platform/core/Registry.h"

class LoadAdIcon : public engine::Behaviour {
  public:
    int iterateicon = 0;          // index of the next icon
    std::string tempaddpackage;   // package id being cached
    std::string url;              // its icon address

    static void describe(engine::TypeBuilder<LoadAdIcon>& t) {
        t.op("loadAddsicon", &LoadAdIcon::loadAddsicon);
    }

    void onCreate() override;
    // Caches the icon at iterateicon, then goes on with the next.
    void loadAddsicon();

  private:
    engine::Routine CacheIcon();
};
