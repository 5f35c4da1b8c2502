#pragma once
// The rating prompt: a row of stars. A tap lights the stars up to the tapped
// one, brings that star's emoji alive and answers with a thank-you (one to
// three stars) or the invitation to rate in the store (four or more). What
// the answers' controls do is bound in the scene.
#include <string>

#include "platform/core/Registry.h"

class rate_us_by_user : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> yellow_star;  // children: the lit stars, in order
    engine::Ref<engine::Object> empty_star;   // the unlit stars, never changed
    engine::Ref<engine::Object> imojies;  // children: one emoji per star, animated while enabled
    engine::Ref<engine::Object> thanks;
    engine::Ref<engine::Object> yes;
    engine::Ref<engine::Object> particles_;

    static void describe(engine::TypeBuilder<rate_us_by_user>& t);

    void onActivate() override;

    // number: the 0-based star (3 is four stars).
    void on_star_press(int number);
    void open_link(const std::string& link_);

  private:
    void clearStars();
    void setEmoji(size_t index, bool animated);
};
