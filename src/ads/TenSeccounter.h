#pragma once
// A countdown panel beside an ad: each time it is activated it shows the
// banner of bannerindex, counts 3, 2, 1 on its text and on the radial fill of
// its first child (at 1.2 s, 2.2 s and 3.2 s of real time), asks for the
// interstitial of interstitialindex after 1 s (unless isforwatchvideo), and
// shows crossbutton at 4.2 s. The close button calls mm, which leaves the
// way its flags say. Everything runs in real time, so it works while the
// game is paused.
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class TenSeccounter : public engine::Behaviour {
  public:
    int counter = 4;
    engine::Ref<engine::Text> t;
    engine::Ref<engine::Object> crossbutton;
    bool st = false;  // the first tick has come
    bool scene1 = false;
    bool scene2 = false;
    bool scene0 = false;
    bool nonescene = false;
    bool isforwatchvideo = false;
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Object> parentpanel;
    int interstitialindex = 0;
    int bannerindex = 0;

    static void describe(engine::TypeBuilder<TenSeccounter>& t);

    void onActivate() override;
    void onDeactivate() override;

    // The close button: clears the display, then in order loads build index 1,
    // build index 2, the active scene again, or hides parentpanel and shows panel.
    void mm();

  private:
    engine::Routine wait1();
    engine::Routine wait();
    engine::Routine Forads();
    void setFill(float amount);
    void setFillShown(bool shown);
    void showText(const std::string& text);
};
