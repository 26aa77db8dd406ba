/*
 * Sets the game's static links and then its ad keys, so one call covers both.
 */
#include "content/settings/GameSettings.h"

#include "content/settings/AdSettings.h"
#include "game/common/GameLinks.h"

namespace content::settings {

void applyGameSettings() {
    using quenvale::GameLinks;
    // Ends in a slash so that PackageId can follow directly.
    GameLinks::StorePagePrefix = "https://flathub.org/apps/";
    GameLinks::PackageId = "io.quenvale.Quenvale";
    GameLinks::DeveloperPage = "https://flathub.org/apps/collection/developer/Quenvale";
    GameLinks::PrivacyPolicy = "https://quenvale.io/privacy";
    applyAdSettings();
}

}  // namespace content::settings
