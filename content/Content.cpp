/*
 * Brings the content areas' registration calls together in one fixed order: settings, fonts and
 * art first, then templates and sounds, then scenes, with the house ads last. Nothing is returned
 * or checked here, so a new area takes effect only once its call joins the list. The two lookups
 * below it mark out what belongs to the sample scenes.
 */
#include "content/Content.h"

#include "content/ads/HouseAds.h"
#include "content/art/EffectArt.h"
#include "content/art/Fonts.h"
#include "content/art/PlayArt.h"
#include "content/art/ShieldArt.h"
#include "content/bosses/BossTemplates.h"
#include "content/cannons/CannonTemplates.h"
#include "content/demo/DemoScene.h"
#include "content/effects/ButtonRingTemplates.h"
#include "content/effects/PlayEffectTemplates.h"
#include "content/field/PlayfieldTemplates.h"
#include "content/gallery/GalleryScene.h"
#include "content/scenes/BackgroundTemplates.h"
#include "content/scenes/StageScenes.h"
#include "content/settings/GameSettings.h"
#include "content/sound/GameSounds.h"
#include "content/ui/DialogTemplates.h"
#include "content/ui/PlayHud.h"
#include "content/ui/MainMenu.h"

namespace content {

void registerAll() {
    settings::applyGameSettings();
    art::registerFonts();
    art::registerPlayArt();
    art::registerEffectArt();
    art::registerShieldArt();
    field::registerPlayfieldTemplates();
    cannons::registerCannonTemplates();
    ui::registerPlayHud();
    ui::registerMainMenu();
    ui::registerDialogTemplates();
    scenes::registerBackgroundTemplates();
    sound::registerGameSounds();
    effects::registerButtonRingTemplates();
    effects::registerPlayEffectTemplates();
    bosses::registerBossTemplates();
    demo::registerDemoScene();
    gallery::registerGalleryScene();
    scenes::registerStageScenes();
    ads::registerHouseAds();
}

const std::vector<std::string>& sampleSceneAssetFolders() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one list.
    static const std::vector<std::string> folders{"Demo/", "Gallery/"};
    return folders;
}

// Compares whole names, so a folder prefix or other addition makes the answer false.
bool isSampleScene(const std::string& scene) { return scene == demo::kDemoScene || scene == gallery::kGalleryScene; }

}  // namespace content
