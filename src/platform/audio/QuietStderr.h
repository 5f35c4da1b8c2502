#pragma once
// Keeps a system library's own diagnostics out of the terminal while it
// runs: standard error goes to /dev/null from construction to destruction.
// Used around opening the sound device, where ALSA and the sound servers'
// client libraries print several lines on a machine without a sound card;
// the engine logs one line of its own instead. Main thread only, and only
// where nothing of ours writes to standard error meanwhile.
namespace engine {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace engine
