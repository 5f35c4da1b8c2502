/*
 * Advances a percentage each frame by the subclass's step() and mirrors it in a text and a fill
 * image.
 */
#include "flow/ProgressCounter.h"

#include <cmath>

#include "platform/core/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ProgressCounter::setBar(float fill) {
    if (!LoadingBar) return;
    if (auto* image = LoadingBar->component<engine::Image>()) image->setFillAmount(fill);
}

void ProgressCounter::onActivate() {
    check = true;
    setBar(0);
}

void ProgressCounter::onUpdate() {
    if (!check) return;
    if (currentAmount < 100) {
        currentAmount += step();
        if (TextIndicator)
            if (auto* text = TextIndicator->component<engine::Text>())
                text->text = engine::formatNumber(static_cast<long long>(std::trunc(currentAmount))) + "%";
    } else if (TextLoading) {
        // Reached from the frame after the count gets to 100.
        TextLoading->setActive(false);
    }
    // Dividing by 99 fills the bar just early: 49.5 gives 0.5 and 99 already gives 1.
    setBar(currentAmount / 99.f);
}
