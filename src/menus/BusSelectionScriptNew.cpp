/*
 * Runs the bus garage: browsing, buying and selecting a bus, then loading the next scene.
 * currentBus is the shared state: browse changes it, BusStatus sets the controls from its stored
 * ownership, and the buy and select methods act on it. Cash, ownership and the selected bus are
 * kept in Prefs, so they are read again when needed instead of being cached. Selecting goes
 * through loadGamaplay, which picks a routine by game mode.
 */
#include "menus/BusSelectionScriptNew.h"

#include "ads/ArvestaAds.h"
#include "flow/LoadingTransition.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

using engine::Audio;
using engine::Log;
using engine::Prefs;
using engine::formatNumber;

BUSLINE_COMPONENT(BusSelectionScriptNew)

namespace {
// Bus n is shown in slot n + 4, so buses 1 to 7 use slots 5 to 11. The hide methods still cover
// the slots up to 20.
constexpr int firstSlot = 5, lastSlot = 20, busCount = 7;

bool showing(const engine::Ref<engine::Object>& o) {
    return o && o->activeSelf();
}
}  // namespace

void BusSelectionScriptNew::describe(engine::TypeBuilder<BusSelectionScriptNew>& t) {
    using S = BusSelectionScriptNew;
    t.field("cashText", &S::cashText);
    t.field("BusPriceText", &S::BusPriceText);
    t.field("Locked", &S::Locked);
    t.field("BuyButton", &S::BuyButton);
    t.field("SelectButton", &S::SelectButton);
    t.field("SelectButtontwo", &S::SelectButtontwo);
    t.field("leftButton", &S::leftButton);
    t.field("rightButton", &S::rightButton);
    t.field("BuyDialog", &S::BuyDialog);
    t.field("NotEnoughCashDialog", &S::NotEnoughCashDialog);
    t.field("enough_money", &S::enough_money);
    t.field("WatchVideo", &S::WatchVideo);
    t.field("particles_", &S::particles_);
    t.field("Loading", &S::Loading);
    t.field("bar", &S::bar);
    t.field("busPrices", &S::busPrices);
// The macro pastes the slot number into both the field's name and its member, so one list of
// numbers registers the two fields of each slot.
#define BUSLINE_SLOT_DESCRIBE(n)       \
    t.field("Bus" #n, &S::Bus##n); \
    t.field("busInfo" #n, &S::busInfo##n);
    BUSLINE_GARAGE_SLOTS(BUSLINE_SLOT_DESCRIBE)
#undef BUSLINE_SLOT_DESCRIBE
    t.op("LeftButtonClicked", &S::LeftButtonClicked);
    t.op("RightButtonClicked", &S::RightButtonClicked);
    t.op("BuyButtonClicked", &S::BuyButtonClicked);
    t.op("YesButtonClickedBuyDialog", &S::YesButtonClickedBuyDialog);
    t.op("NoButtonClickedBuyDialog", &S::NoButtonClickedBuyDialog);
    t.op("OkButtonNotEnoughCash", &S::OkButtonNotEnoughCash);
    t.op("SelectButtonClicked", &S::SelectButtonClicked);
    t.op("loadGamaplay", &S::loadGamaplay);
    t.op("BackButtonClicked", &S::BackButtonClicked);
    t.op("WatchVideoClick", &S::WatchVideoClick);
    t.op("showAdd", &S::showAdd);
    t.op("GiveReward", &S::GiveReward);
    t.op("VideoButtonClicked", &S::VideoButtonClicked);
}

namespace {
// The display and info-panel fields of each slot number.
struct SlotFields {
    int number;
    // Pointers to members rather than to objects, so one constant table can serve any instance.
    engine::Ref<engine::Object> BusSelectionScriptNew::*display;
    engine::Ref<engine::Object> BusSelectionScriptNew::*info;
};
#define BUSLINE_SLOT_ROW(n) {n, &BusSelectionScriptNew::Bus##n, &BusSelectionScriptNew::busInfo##n},
// The lookups below index this table by slot - firstSlot and do not compare `number`, so the slot
// list must run upwards from 5 without gaps.
constexpr SlotFields slotFields[] = {BUSLINE_GARAGE_SLOTS(BUSLINE_SLOT_ROW)};
#undef BUSLINE_SLOT_ROW
}  // namespace

engine::Object* BusSelectionScriptNew::display(int slot) const {
    // Slots outside the range give null, which callers test before use: slot 5 reads row 0 and
    // slot 21 gives null.
    return slot >= firstSlot && slot <= lastSlot ? (this->*slotFields[slot - firstSlot].display).get() : nullptr;
}

engine::Object* BusSelectionScriptNew::info(int slot) const {
    return slot >= firstSlot && slot <= lastSlot ? (this->*slotFields[slot - firstSlot].info).get() : nullptr;
}

void BusSelectionScriptNew::onCreate() {
    instance = this;
    currentBus = 1;
}

void BusSelectionScriptNew::onStart() {
    engine::Time::setTimeScale(1);
    HideAllBuses();
    HideAllInfo();
    bool allOwned = true;
    // Starts at 2 because bus 1 counts as owned without a stored flag.
    for (int n = 2; n <= busCount; ++n) allOwned = allOwned && Prefs::getInt(PrefKeys::busStatus(n)) == 1;
    int latest = Prefs::getInt(PrefKeys::latestboughtcar);
    // Bus 1 is shown when nothing has been bought yet and also when every bus is owned; otherwise
    // the one bought last is shown.
    if (allOwned || latest == 0) {
        if (auto* o = display(firstSlot)) o->setActive(true);
        if (auto* o = info(firstSlot)) o->setActive(true);
    } else {
        currentBus = latest;
        if (latest >= 2 && latest <= busCount) {
            if (auto* o = display(latest + 4)) o->setActive(true);
            if (auto* o = info(latest + 4)) o->setActive(true);
        }
    }
    if (cashText) cashText->text = " " + formatNumber(Prefs::getInt(PrefKeys::UserCash));
    // The controls start as the scene sets them: the owned-bus state, which fits the
    // bus shown at start (bus 1, or the one bought last).
}

void BusSelectionScriptNew::onUpdate() {
    if (engine::Input::current().backPressed()) {
        // The back key first closes this panel if it is open; only the next press leaves the
        // screen.
        if (showing(enough_money)) {
            enough_money->setActive(false);
        } else {
            setActive(Loading, true);
            BackButtonClicked();
        }
    }
    // The arrows are hidden while a dialog is open because the Yes button buys currentBus, which
    // must remain the bus that was asked about.
    bool dialogOpen = showing(BuyDialog) || showing(NotEnoughCashDialog);
    // browse does not check its range. Hiding the arrow at bus 1 and at bus 7 is what keeps
    // currentBus between them.
    setActive(leftButton, !dialogOpen && currentBus != 1);
    setActive(rightButton, !dialogOpen && currentBus != busCount);
}

void BusSelectionScriptNew::HideAllBuses() {
    for (int s = firstSlot; s <= lastSlot; ++s)
        if (auto* o = display(s)) o->setActive(false);
}

void BusSelectionScriptNew::HideAllInfo() {
    for (int s = firstSlot; s <= lastSlot; ++s)
        if (auto* o = info(s)) o->setActive(false);
}

int BusSelectionScriptNew::price(int bus) const {
    // Prices start with bus 2 at index 0. For bus 1 the cast wraps to a huge value, but the bus >=
    // 2 test rejects it first; a bus without an entry costs 0.
    size_t i = static_cast<size_t>(bus - 2);
    return bus >= 2 && i < busPrices.size() ? busPrices[i] : 0;
}

void BusSelectionScriptNew::showSelect(bool on) {
    setActive(SelectButton, on);
    setActive(SelectButtontwo, on);
}

void BusSelectionScriptNew::BusStatus(int n) {
    // Shared by bus 1 and the bought buses: no lock, no price, and both select buttons shown.
    auto owned = [this] {
        setActive(Locked, false);
        setActive(BuyButton, false);
        if (BusPriceText) BusPriceText->text = "";
        showSelect(true);
    };
    if (n == 1) {
        owned();
        if (auto* o = info(firstSlot)) o->setActive(true);
        if (auto* o = display(firstSlot)) o->setActive(true);
        return;
    }
    int status = Prefs::getInt(PrefKeys::busStatus(n));
    if (status == 1) {
        owned();
    } else if (status == 0) {
        setActive(Locked, true);
        setActive(BuyButton, true);
        showSelect(false);
        if (BusPriceText) BusPriceText->text = formatNumber(price(n));
    }
}

void BusSelectionScriptNew::LeftButtonClicked() { browse(-1); }
void BusSelectionScriptNew::RightButtonClicked() { browse(+1); }

void BusSelectionScriptNew::browse(int step) {
    Log::info("car" + formatNumber(currentBus));
    Audio::playCue("buttonclick");
    if (particles_) {
        // Switched off and on again so that the effect starts afresh with each change of bus.
        particles_->setActive(false);
        particles_->setActive(true);
    }
    HideAllBuses();
    // currentBus still holds the old bus here, hence the added step: from bus 2 to the right this
    // is 2 + 1 + 4, slot 7, which belongs to bus 3.
    if (auto* o = display(currentBus + step + 4)) o->setActive(true);
    HideAllInfo();
    if (auto* o = info(currentBus + step + 4)) o->setActive(true);
    currentBus += step;
    // Must follow the update of currentBus, as the controls describe the new bus.
    BusStatus(currentBus);
}

void BusSelectionScriptNew::BuyButtonClicked() {
    Audio::playCue("buttonclick");
    // Cash equal to the price is enough. The buy button and the lock are hidden under either
    // dialog, and closeDialog brings them back if the purchase does not happen.
    if (Prefs::getInt(PrefKeys::UserCash) < price(currentBus))
        setActive(NotEnoughCashDialog, true);
    else
        setActive(BuyDialog, true);
    setActive(BuyButton, false);
    setActive(Locked, false);
}

void BusSelectionScriptNew::YesButtonClickedBuyDialog() {
    Audio::playCue("buttonclick");
    setActive(BuyDialog, false);
    Prefs::setInt(PrefKeys::busStatus(currentBus), 1);
    // The cash was compared with the price in BuyButtonClicked before this dialog opened, so it is
    // not compared again: 1500 with a price of 1200 leaves 300.
    int cash = Prefs::getInt(PrefKeys::UserCash) - price(currentBus);
    Prefs::setInt(PrefKeys::UserCash, cash);
    if (cashText) cashText->text = formatNumber(cash);
    if (BusPriceText) BusPriceText->text = "";
    // onStart reads this to open the garage on the newest bus next time.
    Prefs::setInt(PrefKeys::latestboughtcar, currentBus);
    Log::error("Check" + formatNumber(Prefs::getInt(PrefKeys::latestboughtcar)));
    showSelect(true);
}

// Both ways of not buying end here and return the controls to those of a locked bus, matching the
// status 0 case in BusStatus.
void BusSelectionScriptNew::closeDialog(engine::Ref<engine::Object>& dialog) {
    Audio::playCue("buttonclick");
    setActive(dialog, false);
    setActive(BuyButton, true);
    setActive(Locked, true);
    showSelect(false);
}

void BusSelectionScriptNew::NoButtonClickedBuyDialog() { closeDialog(BuyDialog); }
void BusSelectionScriptNew::OkButtonNotEnoughCash() { closeDialog(NotEnoughCashDialog); }

void BusSelectionScriptNew::SelectButtonClicked() {
    Audio::playCue("buttonclick");
    // Selecting a bus that is not owned leads into the purchase instead, and SelectedBus stays
    // unchanged.
    bool owned = currentBus == 1 || Prefs::getInt(PrefKeys::busStatus(currentBus)) == 1;
    if (!owned) {
        BuyButtonClicked();
        return;
    }
    Log::info("go");
    Prefs::setInt(PrefKeys::SelectedBus, currentBus);
    currentlevel = Prefs::getInt(PrefKeys::CurrentLevel);
    setActive(Loading, true);
    // The method is named by a string that is also registered in describe, so a rename has to
    // change both.
    callLater("loadGamaplay", 0.2);
}

void BusSelectionScriptNew::loadGamaplay() {
    // Mode 1 loads its own scene directly, while modes 2 to 4 share one gameplay scene; other
    // modes start nothing.
    int mode = Prefs::getInt(PrefKeys::SelectedMode);
    if (mode == 1)
        startRoutine(WaitforLoadScene(), "WaitforLoadScene");
    else if (mode >= 2 && mode <= 4)
        startRoutine(Waitforloadlevel(), "Waitforloadlevel");
}

engine::Routine BusSelectionScriptNew::WaitforLoadScene() {
    return transition("CityStuntMode", 0.1f);
}

engine::Routine BusSelectionScriptNew::Waitforloadlevel() {
    co_await engine::waitSeconds(0.1);
    Log::info("my_levels" + formatNumber(currentlevel));
    co_await engine::waitSeconds(0.1);
    // Started as a separate routine after the two waits, 0.2 s in total, so this one ends while
    // the scene change goes on.
    startRoutine(transition("MYgameplay"), "LoadScene");
}

engine::Routine BusSelectionScriptNew::transition(const char* scene, float preWait) {
    // The scene changes of this screen go through here, so that they share the same loading bar
    // and settings and differ only in target and first wait.
    return LoadingTransition::run({.target = scene, .preWait = preWait, .startLog = true, .frameWait = true, .bar = bar});
}

void BusSelectionScriptNew::BackButtonClicked() {
    Audio::playCue("buttonclick");
    // Back depends on the mode: mode 1 returns to the mode list, modes 2 to 4 to the level list.
    int mode = Prefs::getInt(PrefKeys::SelectedMode);
    if (mode == 1)
        startRoutine(transition("ModeSelection", 0.1f), "WaitforBack");
    else if (mode >= 2 && mode <= 4)
        startRoutine(transition("LevelSelection", 0.2f), "WaitforBack1");
}

void BusSelectionScriptNew::WatchVideoClick() {
    Audio::playCue("buttonclick");
    setActive(WatchVideo, true);
}

void BusSelectionScriptNew::showAdd() {
    Audio::playCue("buttonclick");
    setActive(WatchVideo, false);
    // Without an ads object the panel just closes.
    if (ArvestaAds* ads = ArvestaAds::shared()) {
        ads->LoadRewardedVideo(1);
        ads->ShowRewardedVideo(1);
    }
}

void BusSelectionScriptNew::GiveReward() {
    // Adds a fixed 500 on each call. showAdd itself pays nothing; the reward is this separate
    // operation, registered by name in describe.
    int cash = Prefs::getInt(PrefKeys::UserCash) + 500;
    Prefs::setInt(PrefKeys::UserCash, cash);
    if (cashText) cashText->text = formatNumber(cash);
}

void BusSelectionScriptNew::VideoButtonClicked() { Audio::playCue("buttonclick"); }
