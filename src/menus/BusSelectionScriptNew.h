#pragma once
// The garage: browse the seven buses (no wrapping), buy a locked one with
// coins ("Bus2Status" .. "Bus7Status", "latestboughtcar"), earn coins with the
// rewarded video (the ad facade pays them), pick the bus ("SelectedBus") and
// load the mode's level scene; Back returns to the mode or level screen.
// Bus n is shown by the display `Bus<n+4>` and the info panel `busInfo<n+4>`
// (Bus5 .. Bus20 and busInfo5 .. busInfo20; those past Bus11 are only hidden).
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

#define BUSLINE_GARAGE_SLOTS(X) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20)

class BusSelectionScriptNew : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> BusPriceText;
    engine::Ref<engine::Object> Locked;
    engine::Ref<engine::Object> BuyButton;
    engine::Ref<engine::Object> SelectButton, SelectButtontwo;
    engine::Ref<engine::Object> leftButton, rightButton;
    engine::Ref<engine::Object> BuyDialog;
    engine::Ref<engine::Object> NotEnoughCashDialog;
    engine::Ref<engine::Object> enough_money;
    engine::Ref<engine::Object> WatchVideo;
    engine::Ref<engine::Object> particles_;
    engine::Ref<engine::Object> Loading, bar;
    std::vector<int> busPrices;  // bus n costs busPrices[n - 2]
#define BUSLINE_SLOT_FIELDS(n) engine::Ref<engine::Object> Bus##n, busInfo##n;
    BUSLINE_GARAGE_SLOTS(BUSLINE_SLOT_FIELDS)
#undef BUSLINE_SLOT_FIELDS

    int currentBus = 1;
    int currentlevel = 0;

    static inline engine::Ref<BusSelectionScriptNew> instance;

    static void describe(engine::TypeBuilder<BusSelectionScriptNew>& t);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void LeftButtonClicked();
    void RightButtonClicked();
    void BuyButtonClicked();
    void YesButtonClickedBuyDialog();
    void NoButtonClickedBuyDialog();
    void OkButtonNotEnoughCash();
    void SelectButtonClicked();
    void loadGamaplay();
    void BackButtonClicked();
    void WatchVideoClick();
    void showAdd();
    void GiveReward();
    void VideoButtonClicked();

    void BusStatus(int busNumber);
    void HideAllBuses();
    void HideAllInfo();

  private:
    engine::Object* display(int slot) const;
    engine::Object* info(int slot) const;
    void browse(int step);
    int price(int bus) const;
    void showSelect(bool on);
    void closeDialog(engine::Ref<engine::Object>& dialog);
    engine::Routine WaitforLoadScene();
    engine::Routine Waitforloadlevel();
    engine::Routine transition(const char* scene, float preWait = 0);
};
