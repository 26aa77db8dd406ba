/*
 * Extends the shared big button with a video badge and a loading spinner in the same spot, then
 * returns the AdButton component that has been given both images and the button.
 */
#include "content/kit/paint/Sprites.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogSprites.h"
#include "game/ads/AdButton.h"

namespace content::ui {

using engine::UiBuilder;
using engine::Vec2;

quenvale::AdButton& videoButton(const UiBuilder& parent, std::string name, std::string label, Vec2 at, Vec2 size) {
    constexpr float kRoom = kDialogShadowRoom;
    UiBuilder button = bigButton(parent, std::move(name), ButtonStyle::Video, std::move(label), at, size);
    // The label moves right to make room for the badge in front of it.
    UiBuilder(button.object().transform().find("Text")->gameObject())
        .stretch(kRoom + 104.0f, kRoom + kDialogButtonLip, kRoom + 20.0f, kRoom);
    // Measured from the button's centre, this puts the badge 62 inside the visible left edge. At a
    // width of 400 that is x = -138, and the 78-wide icon spans 23 to 101 from that edge, just
    // short of the label's start at 104.
    const Vec2 badgeAt{kRoom + 62.0f - (size.x + 2 * kRoom) / 2.0f, kDialogButtonLip / 2.0f};
    UiBuilder icon = button.child("Icon").position(badgeAt).size({78, 78})
                         .image(kit::paint::sprite(kDialogVideoIconSprite)).raycastTarget(false);
    UiBuilder spinner = button.child("Load").position(badgeAt).size({66, 66})
                            .image(kit::paint::sprite(kDialogSpinnerSprite)).raycastTarget(false);
    auto& ad = button.object().addComponent<quenvale::AdButton>();
    ad.Button = &button.get<engine::Button>();
    ad.Load = &spinner.get<engine::UiImage>();
    ad.Icon = &icon.get<engine::UiImage>();
    return ad;
}

}  // namespace content::ui
