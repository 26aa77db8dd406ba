#pragma once
#include <cstdint>
#include <string>

#include "game/ads/ostrel/EventArgs.h"

namespace Ostrel {

/// An earned reward; networks that do not name their rewards pass the defaults.
class AdRewardEventArgs : public EventArgs {
public:
    static constexpr const char* DEFAULT_TYPE = "Not Set";
    static constexpr std::int32_t DEFAULT_AMOUNT = -1;

    AdRewardEventArgs(std::string type, std::int32_t amount);

    std::string Type;
    std::int32_t Amount;
};

}  // namespace Ostrel
