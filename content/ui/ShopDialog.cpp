/*
 * Builds the cannon shop: a scrolling row of ten pages with skeleton figures and firing previews,
 * above the name, the price and the action buttons. registerShopDialog registers the sprites and
 * the templates for bullets, smoke, rockets and the dialog. buildShopCanon lays out the dialog and
 * calls buildPage for each id, which fills a CanonItem and adds a rocket or laser preview where
 * the cannon has one. The pieces find each other by sprite and template name, so those names have
 * to be registered before the dialog is built.
 */
#include "content/ui/ShopDialog.h"

#include <array>

#include "content/art/PlayArt.h"
#include "content/cannons/CannonSkeletons.h"
#include "content/kit/paint/PaintKit.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/PlayHud.h"
#include "engine/core/Template.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/DialogShopCanon.h"
#include "game/weapons/BulletUI.h"
#include "game/weapons/CanonItem.h"
#include "game/weapons/RocketPluginUI.h"
#include "game/weapons/RocketUI.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Picture;
using kit::paint::Shape;

const std::string kRocketSprite = "Images/UI/Shop/Rocket";
const std::string kSmokeSprite1 = "Images/UI/Shop/Smoke1";
const std::string kSmokeSprite2 = "Images/UI/Shop/Smoke2";
const std::string kBeamSprite = "Images/UI/Shop/LaserBeam";
const std::string kArrowSprite = "Images/UI/Shop/Arrow";
const std::string kStageSprite = "Images/UI/Shop/Stage";
const std::string kShowroomSprite = "Images/UI/Shop/Showroom";

// Coin prices indexed by cannon id; ids 0 and 1 cost nothing. Keep its length in step with the ten
// pages made in buildShopCanon: shopPrice answers 0 past the end, so a cannon without an entry
// would look free.
constexpr std::array<std::int32_t, 10> kPrices{0, 0, 5000, 15000, 30000, 60000, 100000, 150000, 250000, 500000};
constexpr Vec2 kPanelSize{660, 1060};
// Half the list's width of 600, so two pages fit in view at once.
constexpr float kPageWidth = 300.0f;
constexpr Vec2 kListSize{600, 450};
/// Low enough that the preview bullets, given back 300 above the list's centre, stay under the coins.
constexpr Vec2 kListAt{0, 45};
/// Canvas units per cannon unit: the figure at rest scale is about 190 wide.
constexpr float kFigureScale = 190.0f;
constexpr float kFigureFloor = -150.0f;
const Color kLabelInk = hex("#5a6aa8");

// The paint order makes the shape: the fins go first so that the body hides their middle, and the
// nose, window and flame go on top. The body's corner radius is half its width, which rounds both
// ends fully.
void drawRocket(Picture& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Box body{w * 0.25f, h * 0.18f, w * 0.75f, h * 0.82f};
    c.fill(Shape::triangle({w * 0.1f, h * 0.86f}, {w * 0.5f, h * 0.6f}, {w * 0.9f, h * 0.86f}), hex("#c8324a"));
    c.fill(Shape::roundedRect(body, w * 0.25f), kit::paint::vertical(body, hex("#f2f5fa"), hex("#9aa6c0")));
    c.fill(Shape::capsule({w * 0.5f, h * 0.08f}, {w * 0.5f, h * 0.3f}, w * 0.25f), hex("#ff4d5e"));
    c.fill(Shape::circle({w * 0.5f, h * 0.45f}, w * 0.12f), hex("#5ce1e6"));
    c.fill(Shape::ellipse({w * 0.5f, h * 0.93f}, {w * 0.2f, h * 0.07f}), hex("#ffd23c"));
}

void drawSmoke(Picture& c, Color ink) {
    const float r = static_cast<float>(c.width()) / 2.0f;
    const auto mask = c.mask(Shape::circle({r, r}, r - 3.0f), 3);
    c.fill(mask, kit::paint::vertical(Box::around({r, r}, {r, r}), ink, ink.withAlpha(0.55f)));
}

void drawBeam(Picture& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // At 48 wide this core runs from 14.4 to 33.6, which leaves 14.4 on either side for the glow
    // to fade out.
    const auto glow = c.mask(Shape::roundedRect({w * 0.3f, 2.0f, w * 0.7f, h - 2.0f}, w * 0.2f), 6);
    c.outerGlow(glow, {.blur = w * 0.18f, .color = hex("#ff3c6e"), .strength = 1.0f});
    c.fill(glow, hex("#ff7aa0"));
    c.fill(Shape::roundedRect({w * 0.43f, 2.0f, w * 0.57f, h - 2.0f}, w * 0.07f), Color::white());
}

void drawArrow(Picture& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const std::array<Vec2, 3> chevron{Vec2{w * 0.36f, h * 0.2f}, Vec2{w * 0.68f, h * 0.5f}, Vec2{w * 0.36f, h * 0.8f}};
    c.fill(Shape::polyline(chevron, w * 0.16f), Color::white());
}

void drawStage(Picture& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The smaller oval lies on the larger one, so the middle is denser than the rim: 0.30 over
    // 0.30 gives an opacity of 1 - 0.7 * 0.7 = 0.51.
    c.fill(Shape::ellipse({w / 2.0f, h / 2.0f}, {w / 2.0f - 2.0f, h / 2.0f - 2.0f}), hex("#9fb4ff").withAlpha(0.30f));
    c.fill(Shape::ellipse({w / 2.0f, h / 2.0f}, {w * 0.32f, h * 0.26f}), hex("#dfe7ff").withAlpha(0.30f));
}

/// The lit window the cannons stand in, so white bullets and smoke read against it.
void drawShowroom(Picture& c) {
    const Box box = c.box().inflated(-6.0f);
    const Shape window = Shape::roundedRect(box, 34.0f);
    const auto mask = c.mask(window, 6);
    c.fill(mask, kit::paint::vertical(box, hex("#2c3b86"), hex("#4a63c4")));
    c.innerShadow(mask, {.offset = {0.0f, 6.0f}, .blur = 6.0f, .color = hex("#0a1030").withAlpha(0.55f)});
    c.stroke(window, 4.0f, Color::white().withAlpha(0.6f), kit::paint::Align::Inside);
}

// The image starts without a sprite because one template serves all ten cannons; the picture that
// differs is kept in each page's SpriteBullet.
void buildBullet(engine::GameObject& root) {
    UiBuilder(root).size({16, 38}).image(nullptr).raycastTarget(false);
    root.addComponent<quenvale::BulletUI>();
}

void buildSmoke(engine::GameObject& root, const std::string& sprite) {
    UiBuilder(root).size({40, 40}).image(kit::paint::sprite(sprite)).raycastTarget(false);
}

void buildRocket(engine::GameObject& root) {
    UiBuilder(root).size({22, 56}).image(kit::paint::sprite(kRocketSprite)).raycastTarget(false);
    auto& rocket = root.addComponent<quenvale::RocketUI>();
    rocket.Color1 = hex("#ffb347");
    rocket.Color2 = hex("#c3c9d8");
    rocket.Dust1 = engine::Templates::find(kShopSmokeTemplate1);
    rocket.Dust2 = engine::Templates::find(kShopSmokeTemplate2);
}

/// A point of the page, in the page's own units (origin at its left-middle pivot).
UiBuilder pageChild(const UiBuilder& page, std::string name, Vec2 at) {
    return page.child(std::move(name)).anchor({0.0f, 0.5f}).position(at);
}

/// A bone's place in the figure's own units, so the points scale with the figure.
Vec2 bonePoint(const engine::SkeletonGraphic& figure, const char* bone) {
    const engine::Bone* found = figure.skeleton().findBone(bone);
    // An unknown bone gives the figure's origin, so a misspelt name puts an emitter or beam there
    // instead of stopping the build.
    return found ? figure.boneLocalPosition(*found) : Vec2{};
}

// Adds an object with the rocket component to the figure and links it with the item in both
// directions. The two emitters are children of the figure, not of the plugin, so switching the
// plugin off leaves them active.
void addRocketPreview(const UiBuilder& figureObject, quenvale::CanonItem& item, const engine::SkeletonGraphic& figure) {
    UiBuilder plugin = figureObject.child("RocketPlugin").size({0, 0});
    auto& rockets = plugin.object().addComponent<quenvale::RocketPluginUI>();
    rockets.CanonItem = &item;
    rockets.RocketLEmitter = &figureObject.child("RocketL").position(bonePoint(figure, "rocketL")).object().transform();
    rockets.RocketREmitter = &figureObject.child("RocketR").position(bonePoint(figure, "rocketR")).object().transform();
    rockets.RocketBulletUI = engine::Templates::find(kShopRocketTemplate);
    item.GoPlugin = &plugin.object();
}

/// Two glowing beams from the arms, reaching up out of the page.
void addLaserPreview(const UiBuilder& figureObject, quenvale::CanonItem& item, const engine::SkeletonGraphic& figure) {
    UiBuilder plugin = figureObject.child("LaserPlugin").size({0, 0});
    for (const char* arm : {"armL", "armR"}) {
        const Vec2 from = bonePoint(figure, arm);
        // The pivot at the bottom middle puts the beam's foot on the arm bone and lets its 420
        // units extend upwards. As a child of the plugin, the beam is switched on and off with it.
        UiBuilder beam = plugin.child(std::string("Beam_") + arm).pivot({0.5f, 0.0f}).position(from).size({34, 420})
                             .image(kit::paint::sprite(kBeamSprite)).raycastTarget(false);
        // Each beam is stored with its side, 1 for the left arm and -1 for the right. The
        // comparison goes through std::string because == on two char pointers compares addresses,
        // not text.
        item.LazeHands.emplace_back(&beam.object().transform(), arm == std::string("armL") ? 1 : -1);
    }
    item.GoPlugin = &plugin.object();
}

// Fills one page from back to front. The stage is added before the figure so that it lies behind
// it, the lock caption comes before anything else under the figure, and bone points are read only
// once the skeleton exists and has its scale.
void buildPage(const UiBuilder& content, int id) {
    UiBuilder page = content.child("Canon_" + std::to_string(id)).anchors({0, 0}, {0, 1}).pivot({0, 0.5f}).size({kPageWidth, 0});
    auto& item = page.object().addComponent<quenvale::CanonItem>();
    item.CanonId = id;
    item.CanonName = cannons::cannonName(id);
    item.PriceCoin = shopPrice(id);
    item.IdleName = cannons::kIdleAnimation;
    item.FireName = cannons::kFireAnimation;
    item.BulletPrefab = engine::Templates::find(kShopBulletTemplate);
    item.SpriteBullet = kit::paint::sprite(art::bulletSpritePath(id));
    const Vec2 figureAt{kPageWidth / 2.0f, kFigureFloor};
    pageChild(page, "Stage", figureAt + Vec2{0, -6}).size({230, 60}).image(kit::paint::sprite(kStageSprite)).raycastTarget(false);
    UiBuilder figureObject = pageChild(page, "Figure", figureAt).size({0, 0});
    auto& figure = figureObject.object().addComponent<engine::SkeletonGraphic>(cannons::cannonSkeleton(id));
    figure.referenceScale = kFigureScale;
    item.SkeletonPanel = &figure;
    // The lock caption is the figure's first child text.
    UiBuilder lockCaption = figureObject.child("TextLock").position({0, 110}).size({260, 60});
    boldText(lockCaption, "LOCKED", 40).active(false);
    item.BulletEmitter =
        &figureObject.child("BulletEmitter").position(bonePoint(figure, cannons::kMuzzleBone)).object().transform();
    if (cannons::hasRockets(id)) addRocketPreview(figureObject, item, figure);
    if (cannons::hasLasers(id)) addLaserPreview(figureObject, item, figure);
    // Previews start switched off. A cannon with neither rockets nor lasers has no plugin, hence
    // the check.
    if (engine::GameObject* plugin = item.GoPlugin.get()) plugin->setActive(false);
}

engine::Button& arrowButton(const UiBuilder& panel, std::string name, Vec2 at, bool pointsLeft) {
    UiBuilder arrow = panel.child(std::move(name)).position(at).size({84, 120}).image(kit::paint::sprite(kArrowSprite))
                          .color(Color::white().withAlpha(0.5f)).button();
    // The arrow sprite points right; a negative x scale mirrors it, so one picture serves both
    // directions.
    if (pointsLeft) arrow.scale({-1.0f, 1.0f});
    return arrow.get<engine::Button>();
}

void buildShopCanon(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogShopCanon>();
    UiBuilder panel = dialogFrame(root, dialog, kPanelSize);
    titleRibbon(panel, "CANNONS");
    dialog.TextCoin = &coinRow(panel, "MyCoin", 0, {0, 400}, 300);

    // The backdrop is 20 larger than the list and its picture insets the window by 6, so the lit
    // area reaches 4 past the list on each side. It is added first to lie behind the pages.
    panel.child("Showroom").position(kListAt).size(kListSize + Vec2{20, 20}).image(kit::paint::sprite(kShowroomSprite))
        .sliced().raycastTarget(false);
    UiBuilder list = panel.child("PageList").position(kListAt).size(kListSize);
    UiBuilder content = list.scrollContent(true, false);
    auto& paged = list.object().addComponent<engine::PagedScrollSnap>();
    paged.pageWidth = kPageWidth;
    for (int id = 0; id < 10; ++id) {
        buildPage(content, id);
        // buildPage returns nothing, so the item is fetched from the content's last child, the
        // page just added. This keeps the position in CanonItems equal to the cannon id; another
        // child added to the content after the page would break it.
        dialog.CanonItems.emplace_back(content.object().transform().children().back()->gameObject().getComponent<quenvale::CanonItem>());
    }
    dialog.PageList = &paged;
    // The arrows are added after the list, so they lie over its edges: centred 262 out and 84
    // wide, they cover 220 to 304, while the list ends at 300.
    dialog.ButtonPre = &arrowButton(panel, "ButtonPre", {-262, kListAt.y}, true);
    dialog.ButtonNext = &arrowButton(panel, "ButtonNext", {262, kListAt.y}, false);

    UiBuilder name = panel.child("TextName").position({0, -240}).size({520, 70});
    boldText(name, "", 54).bestFit(30, 54);
    dialog.TextName = &name.get<engine::Text>();
    UiBuilder price = panel.child("Price").position({0, -315}).size({300, 64});
    dialog.ImageCoin = &price.child("ImageCoin").anchor({0, 0.5f}).position({36, 0}).size({64, 64})
                            .image(kit::paint::sprite(kHudCoinSprite)).raycastTarget(false).get<engine::UiImage>();
    // The left inset of 72 clears the coin, which spans 4 to 68 from the row's left edge.
    UiBuilder priceText = price.child("TextPrice").stretch(72, 0, 0, 0);
    boldText(priceText, "", 46, TextAnchor::MiddleLeft, hex("#ffd23c"), hex("#8a4a00"), {3, -4});
    dialog.TextPrice = &priceText.get<engine::Text>();

    // The two buttons and the unlock text share one spot and would overlap if active together.
    // Only the text starts hidden here; the dialog gets pointers to all three.
    dialog.ButtonUse = &bigButton(panel, "ButtonUse", ButtonStyle::Primary, "USE", {0, -430}, {320, 120}).get<engine::Button>();
    dialog.ButtonBuy = &bigButton(panel, "ButtonBuy", ButtonStyle::Video, "BUY", {0, -430}, {320, 120}).get<engine::Button>();
    UiBuilder unlock = panel.child("TextUnlock").position({0, -430}).size({560, 100});
    unlock.text("", art::font(art::kFontBold), 40, kLabelInk, TextAnchor::MiddleCenter).raycastTarget(false).active(false);
    dialog.TextUnlock = &unlock.get<engine::Text>();
    dialog.ButtonBack = &closeButton(panel).get<engine::Button>();
    dialog.ButtonEscape = dialog.ButtonBack;
}

}  // namespace

// Looks up the price with a bounds check: 4 gives 30000, while -1 and 10 give 0. A result of 0
// therefore does not tell a free cannon from an unknown id. Negatives are ruled out before the
// cast, which would turn -1 into a huge index.
std::int32_t shopPrice(int id) {
    return id >= 0 && id < static_cast<int>(kPrices.size()) ? kPrices[static_cast<std::size_t>(id)] : 0;
}

void registerShopDialog() {
    kit::paint::registerSprite(kRocketSprite, 24, 60, {}, drawRocket);
    kit::paint::registerSprite(kSmokeSprite1, 40, 40, {}, [](Picture& c) { drawSmoke(c, Color::white()); });
    kit::paint::registerSprite(kSmokeSprite2, 40, 40, {}, [](Picture& c) { drawSmoke(c, hex("#e3e7f0")); });
    kit::paint::registerSprite(kBeamSprite, 48, 256, {}, drawBeam);
    kit::paint::registerSprite(kArrowSprite, 84, 120, {}, drawArrow);
    kit::paint::registerSprite(kStageSprite, 230, 60, {}, drawStage);
    // The border of 48 takes in the inset of 6 and the corner radius of 34, so the corners keep
    // their shape when the window is stretched to 620 by 470.
    kit::paint::registerSprite(kShowroomSprite, 160, 160, {.border = kit::paint::uniformBorder(48.0f)}, drawShowroom);
    // Templates are added from the inside out: the smoke before the rocket that looks it up, and
    // the dialog last, as its pages look up the bullet and the rocket.
    engine::Templates::add(kShopBulletTemplate, buildBullet);
    engine::Templates::add(kShopSmokeTemplate1, [](engine::GameObject& root) { buildSmoke(root, kSmokeSprite1); });
    engine::Templates::add(kShopSmokeTemplate2, [](engine::GameObject& root) { buildSmoke(root, kSmokeSprite2); });
    engine::Templates::add(kShopRocketTemplate, buildRocket);
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_SHOP_CANON, buildShopCanon);
}

}  // namespace content::ui
