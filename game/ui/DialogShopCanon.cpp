/*
 * Drives a paged cannon list and the texts and buttons that describe the centred cannon. Show
 * opens the popup and starts a routine that moves the list to the wanted page and then focuses it.
 * From then on the list's events lead: the start of a page change clears the focus, its end
 * focuses the page now current, and each scroll movement rescales the figures. Using or buying
 * acts on the focused cannon and hands its id to the current PlayController.
 */
#include "game/ui/DialogShopCanon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AnalyticsItemIds.h"
#include "game/services/AudioController.h"
#include "game/ui/FormatUtil.h"
#include "game/ui/MenuUI.h"
#include "game/weapons/CanonItem.h"

namespace quenvale {
namespace {

constexpr std::int32_t kFirstCannon = 0;
constexpr std::int32_t kLastPagedCannon = 6;  // the arrow dims here, as the designers set it
constexpr std::int32_t kLevel20Cannon = 8;
constexpr std::int32_t kLevel50Cannon = 9;
constexpr float kArrowAlpha = 0.5f;
constexpr float kArrowDimAlpha = 0.1f;
constexpr float kCentreScale = 1.2f;
constexpr float kFarScale = 0.9f;

DataGame& Data() { return Preference::Instance().DataGame; }

// Returns null for an id outside the record's list, so IsOpen treats a cannon without an entry as
// not open.
const CannonStatus* StatusOf(std::int32_t id) {
    auto& statuses = Data().CannonStatuses;
    if (id < 0 || static_cast<std::size_t>(id) >= statuses.size()) return nullptr;
    return &statuses[static_cast<std::size_t>(id)];
}

bool IsOpen(std::int32_t id) {
    const CannonStatus* status = StatusOf(id);
    return status && status->IsOpen;
}

void SetVisible(engine::Component* part, bool visible) {
    if (part) part->gameObject().setActive(visible);
}

void SetArrowAlpha(engine::Button* arrow, float alpha) {
    if (!arrow) return;
    if (auto* image = arrow->gameObject().getComponent<engine::UiImage>()) image->color = engine::Color::white().withAlpha(alpha);
}

// A count of 2 turns the last line of the label into "(2 time)". TRIAL_LABEL must keep its "{0}":
// without it find returns npos and replace throws.
std::string TrialLabel(std::int32_t numTry) {
    std::string label = DialogShopCanon::TRIAL_LABEL;
    label.replace(label.find("{0}"), 3, std::to_string(numTry));
    return label;
}

}  // namespace

void DialogShopCanon::Start() {
    Popup::Start();
    WireButtons();
}

void DialogShopCanon::WireButtons() {
    // Start and Show(id) both come here, and a second pass would add every listener again, so one
    // click on Buy would run the purchase twice.
    if (_wired) return;
    _wired = true;
    engine::Ref<DialogShopCanon> self(this);
    // Turns an action on the dialog into a listener without arguments that does nothing once the
    // Ref yields no dialog.
    auto with = [self](auto action) {
        return [self, action] {
            if (DialogShopCanon* dialog = self.get()) action(*dialog);
        };
    };
    if (engine::PagedScrollSnap* list = PageList.get()) {
        // While the list moves no cannon is current, so Buy does nothing and Use only closes the
        // dialog until the new page is focused.
        list->onSelectionChangeStart.addListener(with([](DialogShopCanon& d) { d.SetFocus(nullptr); }));
        list->onSelectionChangeEnd.addListener([self](int) {
            if (DialogShopCanon* dialog = self.get()) dialog->SetFocus(dialog->ItemOfCurrentPage());
        });
        if (engine::ScrollRect* scroll = list->scrollRect())
            scroll->onValueChanged.addListener([self](engine::Vec2) {
                if (DialogShopCanon* dialog = self.get()) dialog->UpdateScale();
            });
    }
    if (auto* b = ButtonUse.get()) b->onClick.addListener(with([](DialogShopCanon& d) { d.OnUse(); }));
    if (auto* b = ButtonBack.get()) b->onClick.addListener(with([](DialogShopCanon& d) { d.Hide(); }));
    if (auto* b = ButtonBuy.get())
        b->onClick.addListener(with([](DialogShopCanon& d) {
            if (CanonItem* item = d.CurrentCanonItem()) d.BuyCannonByCoin(item->CanonId);
        }));
    if (auto* b = ButtonNext.get())
        b->onClick.addListener(with([](DialogShopCanon& d) {
            if (auto* list = d.PageList.get()) list->nextPage();
        }));
    if (auto* b = ButtonPre.get())
        b->onClick.addListener(with([](DialogShopCanon& d) {
            if (auto* list = d.PageList.get()) list->previousPage();
        }));
    // Neither button is offered until SetFocus knows the centred cannon and can choose between
    // them.
    SetVisible(ButtonUse.get(), false);
    SetVisible(ButtonBuy.get(), false);
}

void DialogShopCanon::OnUse() {
    // Read before Hide, so the choice does not depend on what closing does to the focus.
    CanonItem* item = _currentCanonItem.get();
    Hide();
    if (!item) return;
    if (PlayController* play = PlayController::Current()) play->SetCanon(item->CanonId);
}

void DialogShopCanon::Update() {
    if (engine::Text* coin = TextCoin.get()) coin->text = FormatUtil::FormatMoney(Data().Coin);
}

void DialogShopCanon::Show() { Show(Data().CurrenCanon); }

void DialogShopCanon::Show(std::int32_t id) {
    WireButtons();  // a first showing may come before Start
    Popup::Show();
    startRoutine(_Show(id));
}

void DialogShopCanon::OnShowComplete() { Popup::OnShowComplete(); }

engine::Routine DialogShopCanon::_Show(std::int32_t id) {
    // The list is moved only at the end of the frame, and its page is read back one frame end
    // later. Focus goes to whatever page the list then reports, which also covers an id that
    // matched no item.
    co_await engine::endOfFrame();
    if (engine::PagedScrollSnap* list = PageList.get()) {
        // The position in CanonItems is used as the page number, so the vector must be in page
        // order.
        for (std::size_t i = 0; i < CanonItems.size(); ++i)
            if (const CanonItem* item = CanonItems[i].get(); item && item->CanonId == id)
                list->setCurrentPage(static_cast<int>(i));
        list->updateLayout();
    }
    UpdateScale();
    co_await engine::endOfFrame();
    SetFocus(ItemOfCurrentPage());
}

CanonItem* DialogShopCanon::ItemOfCurrentPage() const {
    const engine::PagedScrollSnap* list = PageList.get();
    engine::GameObject* page = list ? list->currentPageObject() : nullptr;
    return page ? page->getComponent<CanonItem>() : nullptr;
}

CanonItem* DialogShopCanon::GetCanonItem(std::int32_t cannonID) const {
    for (const auto& ref : CanonItems)
        if (CanonItem* item = ref.get(); item && item->CanonId == cannonID) return item;
    return nullptr;
}

// Null only drops the focus: the texts and buttons keep describing the last cannon until a new one
// is given.
void DialogShopCanon::SetFocus(CanonItem* canonItem) {
    _currentCanonItem = canonItem;
    if (canonItem) {
        if (engine::Text* name = TextName.get()) name->text = canonItem->CanonName;
        SetVisible(ImageCoin.get(), true);
        if (engine::Text* price = TextPrice.get()) price->text = FormatUtil::FormatMoneyDetail(canonItem->PriceCoin);
        ShowUseOrBuy(*canonItem);
        DimArrows(*canonItem);
        const std::string lock = LockText(*canonItem);
        if (engine::Text* unlock = TextUnlock.get()) {
            unlock->gameObject().setActive(!lock.empty());
            if (!lock.empty()) unlock->text = lock;
        }
        // This has to follow ShowUseOrBuy, which has just shown one of the two buttons; a locked
        // cannon must offer neither.
        if (!lock.empty()) {
            SetVisible(ButtonUse.get(), false);
            SetVisible(ButtonBuy.get(), false);
        }
    }
    // Runs for null too: no item then matches, so each one is told it is out of focus.
    for (const auto& ref : CanonItems)
        if (CanonItem* item = ref.get()) item->SetFocus(item == canonItem);
}

// An open cannon or one with price 0 gets USE. Any other gets the trial label while trials remain
// and Buy after that: at price 500, NumTry 2 shows the trial label and NumTry 0 shows Buy. A
// missing status counts as no trials.
void DialogShopCanon::ShowUseOrBuy(const CanonItem& item) {
    const CannonStatus* status = StatusOf(item.CanonId);
    bool use = true;
    std::string label = USE_LABEL;
    if (!IsOpen(item.CanonId) && item.PriceCoin != 0) {
        const std::int32_t numTry = status ? status->NumTry : 0;
        use = numTry > 0;
        if (use) label = TrialLabel(numTry);
    }
    if (engine::Button* button = ButtonUse.get()) {
        button->gameObject().setActive(use);
        if (auto* text = button->gameObject().getComponentInChildren<engine::Text>(true); text && use) text->text = label;
    }
    SetVisible(ButtonBuy.get(), !use);
}

// The choice goes by cannon id, not by page position, and changes only the image's alpha; the
// button itself is not disabled here.
void DialogShopCanon::DimArrows(const CanonItem& item) {
    SetArrowAlpha(ButtonNext.get(), item.CanonId == kLastPagedCannon ? kArrowDimAlpha : kArrowAlpha);
    SetArrowAlpha(ButtonPre.get(), item.CanonId == kFirstCannon ? kArrowDimAlpha : kArrowAlpha);
}

// CurrentLevel counts from 0, so at 19 the player is still on the level shown as 20 and cannon 8
// stays locked; at 20 the lock is gone. A cannon that is already open is not locked at any level.
std::string DialogShopCanon::LockText(const CanonItem& item) const {
    const std::int32_t level = Data().CurrentLevel;
    if (item.CanonId == kLevel50Cannon && level < 50 && !IsOpen(item.CanonId)) return UNLOCK_LEVEL_50;
    if (item.CanonId == kLevel20Cannon && level < 20 && !IsOpen(item.CanonId)) return UNLOCK_LEVEL_20;
    return {};
}

void DialogShopCanon::UpdateScale() {
    const engine::PagedScrollSnap* list = PageList.get();
    if (!list) return;
    const float w = list->pageStep();
    // The negated test also turns away NaN, and the division below needs a width above zero.
    if (!(w > 0.0f)) return;  // not laid out yet: no distance can be measured
    const float c = list->contentLocalPosition().x;
    for (engine::GameObject* page : list->pageObjects()) {
        const CanonItem* item = page ? page->getComponent<CanonItem>() : nullptr;
        engine::SkeletonGraphic* figure = item ? item->SkeletonPanel.get() : nullptr;
        if (!figure) continue;
        // d is the page's distance from the centre, and the scale falls in a straight line until
        // the clamp stops it. With w = 400, d = 0 gives 1.2, d = 100 gives 1.05 and d = 200 gives
        // 0.9, where it stays for pages farther out.
        const float d = std::abs(c + page->transform().localPosition().x + w * 0.5f);
        const float scale = std::clamp(kCentreScale * (1.0f + d / (-2.0f * w)), kFarScale, kCentreScale);
        figure->transform().setLocalScale({scale, scale});
    }
}

// Both checks come before any change to the record, so a refused purchase leaves it untouched.
// Every outcome closes the dialog; an unknown id also logs an error, while too few coins closes it
// without a message.
void DialogShopCanon::BuyCannonByCoin(std::int32_t id) {
    CanonItem* item = GetCanonItem(id);
    if (!item || !StatusOf(id)) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "BuyCannonByCoin(): no cannon " + std::to_string(id));
        Hide();
        return;
    }
    DataGame& data = Data();
    // A balance equal to the price is enough and leaves 0 coins.
    if (data.Coin < item->PriceCoin) {
        Hide();
        return;
    }
    data.Coin -= item->PriceCoin;
    if (auto* analytics = GameController::AnalyticsController.get())
        analytics->CacheResourceSink(SinkCannonItemId::ItemType, item->CanonName, item->PriceCoin);
    // The index is in range because StatusOf(id) was not null above.
    data.CannonStatuses[static_cast<std::size_t>(id)].IsOpen = true;
    // Requested after both the coins and the open flag have changed, so the save is not asked for
    // with only half of the purchase made.
    Preference::Instance().SaveSoon();
    Hide();
    PlayController* play = PlayController::Current();
    // Without a PlayController the purchase still stands; only equipping the cannon and updating
    // the menu are left out.
    if (play) play->SetCanon(id);
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::SUCCESS);
    if (MenuUI* menu = play ? play->MenuUI.get() : nullptr) menu->UpgradePrice();
}

}  // namespace quenvale
