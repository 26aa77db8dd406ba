#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The file name that holds a settings key. Bytes outside [A-Za-z0-9._-] become %XX (uppercase
/// hex); "." and ".." are encoded whole and the empty key is "%", so every key maps to a distinct
/// plain name inside the store folder.
std::string encodeKey(std::string_view key);

}  // namespace engine
