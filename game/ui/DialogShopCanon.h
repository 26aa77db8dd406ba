#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class PagedScrollSnap;
class Text;
class UiImage;
}  // namespace engine

namespace quenvale {

class CanonItem;

/// The cannon shop: one page per cannon in a paged list; the centred page is in focus, drawn
/// largest, shows its live preview, and the buttons and texts describe it (USE, a trial, buy, or
/// the level that unlocks it).
class DialogShopCanon : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogShopCanon] --> ";
    static constexpr const char* USE_LABEL = "USE";
    static constexpr const char* TRIAL_LABEL = "USE\n({0} time)";
    static constexpr const char* UNLOCK_LEVEL_20 = "Clear level <color=yellow>20</color> to unlock";
    static constexpr const char* UNLOCK_LEVEL_50 = "Clear level <color=yellow>50</color> to unlock";

    engine::Ref<engine::PagedScrollSnap> PageList;
    engine::Ref<engine::Button> ButtonUse;
    engine::Ref<engine::Button> ButtonBuy;
    engine::Ref<engine::Button> ButtonNext;
    engine::Ref<engine::Button> ButtonPre;
    engine::Ref<engine::Text> TextPrice;
    engine::Ref<engine::UiImage> ImageCoin;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::Text> TextUnlock;
    engine::Ref<engine::Button> ButtonBack;
    std::vector<engine::Ref<quenvale::CanonItem>> CanonItems;

    /// Opens on the cannon in use.
    void Show() override;
    /// Opens on the cannon `id`; an id with no page leaves the list where it was.
    void Show(std::int32_t id);
    void SetFocus(quenvale::CanonItem* canonItem);
    void BuyCannonByCoin(std::int32_t id);
    quenvale::CanonItem* GetCanonItem(std::int32_t cannonID) const;
    void UpdateScale();
    void OnShowComplete() override;

    quenvale::CanonItem* CurrentCanonItem() const { return _currentCanonItem.get(); }

    void Start() override;
    void Update() override;

private:
    engine::Routine _Show(std::int32_t id);
    void WireButtons();
    /// The page object's CanonItem, or none.
    quenvale::CanonItem* ItemOfCurrentPage() const;
    void ShowUseOrBuy(const quenvale::CanonItem& item);
    void DimArrows(const quenvale::CanonItem& item);
    /// The lock text of the focused cannon, or empty when it is not locked.
    std::string LockText(const quenvale::CanonItem& item) const;
    void OnUse();

    engine::Ref<quenvale::CanonItem> _currentCanonItem;
    bool _wired = false;
};

}  // namespace quenvale
