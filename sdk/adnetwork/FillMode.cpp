/*
 * Maps fill modes to their text names and back through one table, so the two directions agree;
 * parsing matches the exact lower-case text and gives nullopt otherwise, and an unlisted mode is
 * named "?".
 */
#include <array>
#include <utility>

#include "sdk/adnetwork/AdNetwork.h"

namespace sdk::adnetwork {
namespace {

constexpr std::array<std::pair<FillMode, std::string_view>, 4> kModeNames = {{
    {FillMode::Fill, "fill"},
    {FillMode::NoFill, "none"},
    {FillMode::Fail, "fail"},
    {FillMode::Slow, "slow"},
}};

}  // namespace

std::optional<FillMode> parseFillMode(std::string_view text) {
    for (const auto& [mode, name] : kModeNames)
        if (name == text) return mode;
    return std::nullopt;
}

std::string_view fillModeName(FillMode mode) {
    for (const auto& [known, name] : kModeNames)
        if (known == mode) return name;
    return "?";
}

}  // namespace sdk::adnetwork
