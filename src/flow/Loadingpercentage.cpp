#include "flow/Loadingpercentage.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

BUSLINE_COMPONENT(Loadingpercentage)

engine::Routine Loadingpercentage::Load() {
    // The routine restarts itself for ever; a loop does the same without
    // piling up routines.
    for (;;) {
        if (percentage >= 100)
            percentage = 100;
        else
            percentage += static_cast<float>(engine::Random::range(15, 19));
        co_await engine::waitRealSeconds(1);
        if (percentage >= 100) percentage = 100;
        if (auto* text = object().component<engine::Text>())
            text->text = "Loading " + engine::formatNumber(percentage) + "%";
    }
}
