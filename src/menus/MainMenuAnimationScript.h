#pragma once
// The main menu's slideshow: shows img1 at once, then the next image every
// 6 s, from img4 back to img1.
#include "platform/core/Registry.h"

class MainMenuAnimationScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> img1, img2, img3, img4;
    int currentImg = 1;

    static void describe(engine::TypeBuilder<MainMenuAnimationScript>& t) {
        t.field("img1", &MainMenuAnimationScript::img1);
        t.field("img2", &MainMenuAnimationScript::img2);
        t.field("img3", &MainMenuAnimationScript::img3);
        t.field("img4", &MainMenuAnimationScript::img4);
        t.field("currentImg", &MainMenuAnimationScript::currentImg);
        t.op("playAnimation", &MainMenuAnimationScript::playAnimation);
    }

    void onStart() override;
    void playAnimation();
};
