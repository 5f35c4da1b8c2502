/*
 * Reads both lines from the stored preferences, the level through LevelProgress on opening and the
 * coins anew each frame; unset texts are skipped.
 */
#include "level/LevelEndDialog.h"

#include "level/LevelProgress.h"
#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

void LevelEndDialog::onActivate() {
    if (auto progress = LevelProgress::forSelectedMode())
        if (level_number) level_number->text = progress->levelText();
}

void LevelEndDialog::onUpdate() {
    if (total_coins)
        total_coins->text = " " + engine::formatNumber(engine::Prefs::getInt(PrefKeys::UserCash));
}
