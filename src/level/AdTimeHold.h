#pragma once
// Stops the game's time while a full-screen ad is up over a running level and
// gives back the time scale it found once the ad has gone, so a timed level
// is never lost behind an ad. The level controller ticks it each frame; it
// ends with the controller at a scene change (the new scene sets its own
// time scale).
class AdTimeHold {
  public:
    // levelRunning: play has started and the level is not complete yet.
    void update(bool levelRunning);
    bool holding() const { return holding_; }

  private:
    bool holding_ = false;
    float heldScale_ = 1;
};
