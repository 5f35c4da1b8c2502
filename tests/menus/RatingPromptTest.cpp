// The rating prompt's stars: which stars light, which emoji comes alive,
// thank-you or store invitation, and a fresh start each time it opens; and
// the pop-up's text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/PopUp.h"
#include "menus/rate_us_by_user.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

// Counts how often the effect object is switched on.
struct ParticleStarts : engine::Behaviour {
    int starts = 0;
    void onActivate() override { ++starts; }
};
BUSLINE_COMPONENT(ParticleStarts)

struct Prompt {
    // Declared first, so the world exists before the constructor body creates objects in it.
    testsupport::TestWorld world;
    rate_us_by_user* rate = nullptr;
    Object *lit = nullptr, *emojis = nullptr, *thanks = nullptr, *yes = nullptr,
           *particles = nullptr;

    // Builds the prompt by hand instead of loading a scene. The root stays inactive until each
    // reference is assigned, so its first activation, which resets stars and emojis, finds them
    // all set.
    Prompt() {
        Object* o = Object::create("RateUs");
        o->setActive(false);
        lit = Object::create("YellowStars", o);
        emojis = Object::create("Emojis", o);
        for (int i = 0; i < 5; ++i) {
            Object::create("Star" + std::to_string(i), lit);
            // Each emoji needs its own Animator: the prompt marks the chosen one by enabling it,
            // and animated() reads it unchecked.
            Object::create("Emoji" + std::to_string(i), emojis)->addComponent<engine::Animator>();
        }
        thanks = Object::create("Thanks", o);
        yes = Object::create("Yes", o);
        particles = Object::create("Particles", o);
        rate = o->addComponent<rate_us_by_user>();
        rate->yellow_star = lit;
        rate->imojies = emojis;
        rate->thanks = thanks;
        rate->yes = yes;
        rate->particles_ = particles;
        o->setActive(true);
    }
    // One character per star in child order, so a tap on index 2 reads "***..". It looks at each
    // star's own flag, not at whether the prompt is open.
    std::string stars() const {
        std::string out;
        for (size_t i = 0; i < lit->childCount(); ++i)
            out += lit->child(i)->activeSelf() ? '*' : '.';
        return out;
    }
    std::string animated() const {
        std::string out;
        for (size_t i = 0; i < emojis->childCount(); ++i)
            out += emojis->child(i)->component<engine::Animator>()->enabled() ? 'A' : '.';
        return out;
    }
};

// Indices start at 0: a tap on 2 means three stars. Stars light from 0 up to the tapped one, while
// only the tapped emoji animates. Up to index 2 the thank-you shows, from index 3 the store
// invitation, and each choice hides the other.
TEST(RatingPrompt, ThreeStarsThankFourInviteAndALowerTapTurnsStarsOff) {
    Prompt p;
    EXPECT_EQ(p.stars(), ".....");
    EXPECT_EQ(p.animated(), ".....");
    p.rate->on_star_press(2);
    EXPECT_EQ(p.stars(), "***..");
    EXPECT_EQ(p.animated(), "..A..");
    EXPECT_TRUE(p.thanks->activeSelf());
    EXPECT_FALSE(p.yes->activeSelf());
    p.rate->on_star_press(3);
    EXPECT_EQ(p.stars(), "****.");
    EXPECT_EQ(p.animated(), "...A.");
    EXPECT_FALSE(p.thanks->activeSelf());
    EXPECT_TRUE(p.yes->activeSelf());
    // Going from four stars to one must switch stars 1 to 3 off again, not just light star 0.
    p.rate->on_star_press(0);
    EXPECT_EQ(p.stars(), "*....");
    EXPECT_EQ(p.animated(), "A....");
    // Checks that these lines were logged, whatever their order and whatever else was logged.
    EXPECT_THAT(p.world.lines(),
                testing::IsSupersetOf({"number2", "thanks", "number3", "yes rate us", "number0"}));
}

// Tapping the same star twice must count two starts. Activation fires on the change from off to
// on, so the prompt has to switch the effect off before switching it on again.
TEST(RatingPrompt, EveryTapRestartsTheParticles) {
    Prompt p;
    auto* effect = p.particles->addComponent<ParticleStarts>();
    // Taken as a baseline, because attaching the counter may itself count as an activation.
    int before = effect->starts;
    p.rate->on_star_press(4);
    p.rate->on_star_press(4);
    EXPECT_EQ(effect->starts - before, 2);
    EXPECT_TRUE(p.particles->activeSelf());
}

// Activation resets the stars and the animators but leaves the two answer panels alone, so the
// invitation from the five-star tap is still showing.
TEST(RatingPrompt, ReopeningClearsTheStarsButKeepsTheLastAnswer) {
    Prompt p;
    p.rate->on_star_press(4);
    p.rate->object().setActive(false);
    p.rate->object().setActive(true);
    EXPECT_EQ(p.stars(), ".....");
    EXPECT_EQ(p.animated(), ".....");
    EXPECT_TRUE(p.yes->activeSelf());
    EXPECT_FALSE(p.thanks->activeSelf());
}

// The fields are filled while the object is inactive, and the panel is expected right after
// activation, with no frame run in between. The panel starts hidden, so only the pop-up can have
// shown it.
TEST(PopUpPanel, ShowsThePanelWithItsTextEachTimeItOpens) {
    testsupport::TestWorld world;
    Object* o = Object::create("PopUp");
    o->setActive(false);
    auto* popUp = o->addComponent<PopUp>();
    popUp->pop_up_panel = Object::create("Panel");
    popUp->pop_up_panel->setActive(false);
    popUp->pop_up_text = Object::create("Text")->addComponent<engine::Text>();
    popUp->text_to_show = "Not enough coins";
    o->setActive(true);
    EXPECT_TRUE(popUp->pop_up_panel->activeSelf());
    EXPECT_EQ(popUp->pop_up_text->text, "Not enough coins");
}

}  // namespace
