#pragma once
#include <cstdint>
#include <string>

namespace content::ui {

// The cannon shop: one page per cannon with its live preview, and the preview's pooled pieces.

inline const std::string kShopBulletTemplate = "Prefabs/UI/ShopBullet";
inline const std::string kShopRocketTemplate = "Prefabs/UI/ShopRocket";
inline const std::string kShopSmokeTemplate1 = "Prefabs/UI/ShopSmoke1";
inline const std::string kShopSmokeTemplate2 = "Prefabs/UI/ShopSmoke2";

/// Cannon `id`'s coin price in the shop (0: free); 0 for any other id.
std::int32_t shopPrice(int id);

/// Registers the shop dialog's template, its preview templates and their pictures.
void registerShopDialog();

}  // namespace content::ui
