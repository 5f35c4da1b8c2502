/*
 * Runs a star rating row whose stars and emojis are matched by child index. Activation and each
 * tap first go through clearStars, so a lower rating after a higher one leaves no extra stars lit.
 * on_star_press then lights the row, enables one emoji's animator and shows one of two answers;
 * open_link hands a given link to the platform.
 */
#include "menus/rate_us_by_user.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/services/UrlOpener.h"

BUSLINE_COMPONENT(rate_us_by_user)

void rate_us_by_user::describe(engine::TypeBuilder<rate_us_by_user>& t) {
    t.field("yellow_star", &rate_us_by_user::yellow_star);
    t.field("empty_star", &rate_us_by_user::empty_star);
    t.field("imojies", &rate_us_by_user::imojies);
    t.field("thanks", &rate_us_by_user::thanks);
    t.field("yes", &rate_us_by_user::yes);
    t.field("particles_", &rate_us_by_user::particles_);
    t.op("on_star_press", &rate_us_by_user::on_star_press);
    t.op("open_link", &rate_us_by_user::open_link);
}

void rate_us_by_user::onActivate() {
    clearStars();
}

// Changes only the animator, so the emoji itself stays visible; an index without a child, or an
// emoji without an animator, is ignored.
void rate_us_by_user::setEmoji(size_t index, bool animated) {
    engine::Object* emoji = imojies ? imojies->child(index) : nullptr;
    if (!emoji) return;
    if (auto* animator = emoji->component<engine::Animator>()) animator->setEnabled(animated);
}

void rate_us_by_user::clearStars() {
    if (!yellow_star) return;
    // The stars' count also drives the emoji reset, so an emoji beyond the last star is not
    // stopped here.
    for (size_t i = 0; i < yellow_star->childCount(); ++i) {
        yellow_star->child(i)->setActive(false);
        setEmoji(i, false);
    }
}

void rate_us_by_user::on_star_press(int number) {
    engine::Log::info("number" + engine::formatNumber(number));
    if (particles_) {
        // Off and then on activates the particles afresh, even when an earlier tap left them
        // active.
        particles_->setActive(false);
        particles_->setActive(true);
    }
    clearStars();
    // Star 2 lights children 0 to 2. The child count bounds a number that is too large, and a
    // negative one lights nothing.
    if (yellow_star)
        for (int i = 0; i <= number && i < static_cast<int>(yellow_star->childCount()); ++i)
            yellow_star->child(static_cast<size_t>(i))->setActive(true);
    if (number >= 0) setEmoji(static_cast<size_t>(number), true);
    bool rateInStore = number > 2;
    engine::Log::info(rateInStore ? "yes rate us" : "thanks");
    if (thanks) thanks->setActive(!rateInStore);
    if (yes) yes->setActive(rateInStore);
}

void rate_us_by_user::open_link(const std::string& link_) {
    engine::UrlOpener::open(link_);
}
