/*
 * Copies a level's text into a dialog on creation, or logs the object's path when no target is
 * set.
 */
#include "objectives/BriefingText.h"

#include "platform/core/Log.h"

BUSLINE_COMPONENT(BriefingText)

void BriefingText::onCreate() {
    if (!body) {
        engine::Log::error(object().path() + ": BriefingText has no dialog text to write");
        return;
    }
    body->text = text;
}
