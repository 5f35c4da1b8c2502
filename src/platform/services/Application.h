#pragma once
// The application as a whole: quitting. A quit asked for inside a frame (a
// button, the back key) ends the run after that frame: the behaviours'
// onQuit hooks run, the scenes unload and the store commits.
namespace engine {

class Application {
  public:
    // Asks the running engine to end the run after the current frame; an
    // error line when no engine is running.
    static void quit();
    // Whether a quit was asked for in this run.
    static bool quitRequested();
};

}  // namespace engine
