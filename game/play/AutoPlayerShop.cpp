// The autoplayer's visits to the cannon shop.
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameController.h"
#include "game/play/AutoPlayer.h"
#include "game/play/AutoPlayerSight.h"
#include "game/save/Preference.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogShopCanon.h"
#include "game/ui/MenuUI.h"
#include "game/weapons/CanonItem.h"

namespace quenvale {
namespace {

// How long a visit may last before the player leaves the shop without buying.
constexpr float kShopPatience = 20.0f;
// A drag pages the list when it carries a page this far (in page widths) and is let go.
constexpr float kDragPages = 0.6f;
constexpr float kDragSeconds = 0.35f;

const CannonStatus* StatusOf(std::int32_t id) {
    const auto& statuses = Preference::Instance().DataGame.CannonStatuses;
    if (id < 0 || static_cast<std::size_t>(id) >= statuses.size()) return nullptr;
    return &statuses[static_cast<std::size_t>(id)];
}

/// A cannon not owned with tries left, not the one in use.
bool OnTrial(std::int32_t id) {
    const CannonStatus* status = StatusOf(id);
    return status && !status->IsOpen && status->NumTry > 0 && Preference::Instance().DataGame.CurrenCanon != id;
}

/// The shop if the menu has made it; asking does not make one.
const DialogShopCanon* ShopOf(const MenuUI& menu) {
    DialogManager* manager = GameController::DialogManager.get();
    const engine::Button* button = menu.ButtonShopCanon.get();
    if (!manager || !button || !button->gameObject().activeInHierarchy() || !manager->ShopCanonPrefab) return nullptr;
    return manager->DialogShopCanon();
}

int PageOf(const DialogShopCanon& shop, std::int32_t id) {
    const engine::PagedScrollSnap* list = shop.PageList.get();
    if (!list) return -1;
    const std::vector<engine::GameObject*> pages = list->pageObjects();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (const CanonItem* item = pages[i] ? pages[i]->getComponent<CanonItem>() : nullptr; item && item->CanonId == id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

std::int32_t AutoPlayer::CannonToBuy() {
    DialogManager* manager = GameController::DialogManager.get();
    if (!manager || !manager->ShopCanonPrefab) return -1;
    const DialogShopCanon* shop = manager->DialogShopCanon();
    if (!shop) return -1;
    const std::int32_t coin = Preference::Instance().DataGame.Coin;
    std::int32_t best = -1;
    std::int32_t bestPrice = 0;
    for (const auto& ref : shop->CanonItems) {
        const CanonItem* item = ref.get();
        const CannonStatus* status = item ? StatusOf(item->CanonId) : nullptr;
        // A cannon with tries left shows USE, not buy; one behind its level lock cannot be had.
        if (!status || status->IsOpen || status->NumTry > 0 || item->PriceCoin <= 0 || item->LockedByLevel()) continue;
        if (item->PriceCoin > coin / 2) continue;
        if (best < 0 || item->PriceCoin < bestPrice) {
            best = item->CanonId;
            bestPrice = item->PriceCoin;
        }
    }
    return best;
}

engine::Button* AutoPlayer::ShopToOpen(const MenuUI& menu) const {
    engine::Button* button = menu.ButtonShopCanon.get();
    if (_tap.target.get() == button && button) return button;  // a tap under way finishes
    if (_shopVisited || !ShopOf(menu) || CannonToBuy() < 0) return nullptr;
    return button;
}

void AutoPlayer::OnShop(DialogShopCanon& shop) {
    const float delta = engine::Engine::current().runDeltaTime();
    _inShop += delta;
    const std::int32_t goal = _shopVisited ? -1 : CannonToBuy();
    const CanonItem* focused = shop.CurrentCanonItem();
    if (_drag.active) {
        DragTowards(shop, goal >= 0 ? PageOf(shop, goal) : -1);
        return;
    }
    const bool leave = goal < 0 || _inShop > kShopPatience;
    if (leave) {
        if (_inShop > kShopPatience) _shopVisited = true;
        // Opened on a cannon with free tries (the daily reward does that): the player tries it.
        if (_inShop <= kShopPatience && focused && OnTrial(focused->CanonId) && autoplay::Usable(shop.ButtonUse)) {
            if (TapButton(*shop.ButtonUse.get(), shop.timeOpen()))
                engine::Log::debug(std::string(_SCRIPT_NAME) + "OnShop(): trying cannon " +
                                   std::to_string(focused->CanonId));
            return;
        }
        if (autoplay::Usable(shop.ButtonBack)) TapButton(*shop.ButtonBack.get(), shop.timeOpen());
        return;
    }
    const engine::PagedScrollSnap* list = shop.PageList.get();
    if (_inShop < shop.timeOpen() || !focused || !list || list->moving()) return;  // opening or paging
    if (focused->CanonId == goal) {
        if (!autoplay::Usable(shop.ButtonBuy)) {
            _shopVisited = true;  // its page offers no purchase: nothing to do here this visit
            return;
        }
        if (TapButton(*shop.ButtonBuy.get())) {
            // One new cannon a visit: the player tries it in a run before buying another.
            _shopVisited = true;
            engine::Log::debug(std::string(_SCRIPT_NAME) + "OnShop(): buying cannon " + std::to_string(goal));
        }
        return;
    }
    DragTowards(shop, PageOf(shop, goal));
}

bool AutoPlayer::DragTowards(const DialogShopCanon& shop, int page) {
    engine::Input& input = engine::Input::current();
    const engine::PagedScrollSnap* list = shop.PageList.get();
    if (!_drag.active) {
        engine::GameObject* current = list ? list->currentPageObject() : nullptr;
        if (!current || page < 0 || page == list->currentPage()) return false;
        const auto corners = engine::RectTransform::of(*current).worldCorners();
        const float width = corners[2].x - corners[0].x;
        // Towards a later page the content moves left, so the finger does.
        const float direction = page > list->currentPage() ? -1.0f : 1.0f;
        _tap = Tap{};
        if (input.pointerHeld()) Release();
        _drag = Drag{true, false, (corners[0] + corners[2]) * 0.5f, {}, 0.0f, kDragSeconds, NextPause()};
        _drag.to = _drag.from + engine::Vec2{direction * width * kDragPages, 0.0f};
        return true;
    }
    const float delta = engine::Engine::current().runDeltaTime();
    if (!_drag.pressed) {
        _drag.waitLeft -= delta;
        if (_drag.waitLeft > 0.0f) return true;
        input.press(_drag.from);
        _drag.pressed = true;
        return true;
    }
    _drag.elapsed += delta;
    const float t = std::min(1.0f, _drag.elapsed / _drag.seconds);
    const engine::Vec2 at = _drag.from + (_drag.to - _drag.from) * t;
    if (t < 1.0f) {
        input.move(at);
        return true;
    }
    input.move(at);
    input.release(at);
    _drag = Drag{};
    return false;
}

}  // namespace quenvale
