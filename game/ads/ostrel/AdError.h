#pragma once
#include <cstdint>
#include <string_view>

namespace Ostrel {

/// Why an ad failed. The network adapter reports every failure as GeneralError; the other codes
/// belong to the abstraction for networks that tell failures apart.
enum class AdError : std::int32_t {
    None = 0,
    GeneralError = 1,
    NoInternetConnection = 2,
    AdExpired = 3,
    NoAdAvailable = 4,
    GAM_FailedToLoad = 5,
    GAM_FailedToShow = 6,
};

/// The code's name as written above ("GeneralError"), for log lines.
std::string_view AdErrorName(AdError error);

}  // namespace Ostrel
