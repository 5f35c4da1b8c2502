#pragma once
// The look of a level scene: day, dusk, night or rain. `looks` are the scene's
// looks in that order, each a group holding its sky and fog (RenderSettings),
// its sun and anything of its own (the rain); the chosen one is shown and the
// others hidden. Lamps, headlights and their glows (the objects tagged
// `lampTag`: their lights, lens flares and pools of light on the road, i.e.
// their mesh renderers) are lit in the looks listed in `lampsLitIn`. The environment is
// the played level's EnvironmentSetting when it has one, else `environment`,
// where 0 means the player's environment choice (GameConstants::enviormentNo).
// Applied once, at the scene's first frame, when the level and bus are chosen.
#include <string>
#include <vector>

#include "platform/core/Registry.h"

class EnvironmentLook : public engine::Behaviour {
public:
    enum { Day = 1, Dusk = 2, Night = 3, Rain = 4 };

    int environment = 0;
    std::vector<engine::Ref<engine::Object>> looks;
    std::string lampTag = "Lamp";
    std::vector<int> lampsLitIn{Dusk, Night, Rain};

    static void describe(engine::TypeBuilder<EnvironmentLook>& t) {
        t.field("environment", &EnvironmentLook::environment);
        t.field("looks", &EnvironmentLook::looks);
        t.field("lampTag", &EnvironmentLook::lampTag);
        t.field("lampsLitIn", &EnvironmentLook::lampsLitIn);
    }
    void onUpdate() override;

    // The environment this scene should show now (1..4; anything else counts as day).
    int wanted() const;
    // Shows look `environment` and lights the lamps or puts them out.
    void apply(int environment);
    int applied() const { return applied_; }

private:
    int applied_ = 0;
};
