#pragma once
#include <cstdint>
#include <string>

namespace quenvale {

/// Pays `coin` through the menu's coin flight, which credits them when the first coin lands; with
/// no menu to fly to, credits them at once (saturating) rather than losing them.
void PayCoins(std::int32_t coin, const std::string& itemType, const std::string& itemId);

}  // namespace quenvale
