#pragma once
// The loading transition: the one way screens move on. An asynchronous load
// whose switch is held back until the load reports 0.9, while the screen's
// progress image fills. Started by a screen's behaviour as a routine:
//   startRoutine(LoadingTransition::run({.target = "MainMenu", .startLog = true,
//                                         .frameWait = true, .bar = bar}));
// It ends with the old scene.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

struct LoadingTransition {
    struct Inputs {
        std::string target{};   // scene name; empty: use buildIndex
        int buildIndex = -1;    // the consent scene opens build index 1
        float preWait = 0;      // scaled seconds before anything else
        bool startLog = false;  // writes "loading start"
        bool frameWait = false; // one frame passes before the load starts
        engine::Ref<engine::Object> bar{};  // object whose image shows the progress
        bool doneLog = false;   // writes "loading done" each frame from 0.9 on
    };
    static engine::Routine run(Inputs inputs);
};
