/*
 * Converts the stored bus speed each frame into a whole number for the text and an angle for the
 * needle, either of which may be unset.
 */
#include "level/SpeedMeter.h"

#include <cmath>

#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(SpeedMeter)

void SpeedMeter::describe(engine::TypeBuilder<SpeedMeter>& t) {
    t.field("BusSpeed", &SpeedMeter::BusSpeed);
    t.field("minSpeed", &SpeedMeter::minSpeed);
    t.field("maxSpeed", &SpeedMeter::maxSpeed);
    t.field("minangle", &SpeedMeter::minangle);
    t.field("maxAngle", &SpeedMeter::maxAngle);
    t.field("finalAngle", &SpeedMeter::finalAngle);
    t.field("busSpeedText", &SpeedMeter::busSpeedText);
    t.field("needle", &SpeedMeter::needle);
}

void SpeedMeter::onUpdate() {
    // The sign is dropped, so reversing reads like driving forward: -12.5 gives 37.5, and the text
    // shows 37 because the cast truncates.
    BusSpeed = std::abs(engine::Prefs::getFloat(PrefKeys::BusSpeed) * 3);
    // NaN or infinity becomes 0 first, as converting either to long long is undefined.
    if (!std::isfinite(BusSpeed)) BusSpeed = 0;
    if (busSpeedText) busSpeedText->text = engine::formatNumber(static_cast<long long>(BusSpeed));
    finalAngle = needleAngle(BusSpeed);
    if (needle) needle->transform().setLocalEulerAngles({0, 0, finalAngle});
}
