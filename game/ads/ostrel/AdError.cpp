/*
 * Turns an error code into its name for logs; the returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "game/ads/ostrel/AdError.h"

namespace Ostrel {

std::string_view AdErrorName(AdError error) {
    switch (error) {
        case AdError::None: return "None";
        case AdError::GeneralError: return "GeneralError";
        case AdError::NoInternetConnection: return "NoInternetConnection";
        case AdError::AdExpired: return "AdExpired";
        case AdError::NoAdAvailable: return "NoAdAvailable";
        case AdError::GAM_FailedToLoad: return "GAM_FailedToLoad";
        case AdError::GAM_FailedToShow: return "GAM_FailedToShow";
    }
    // Reached only by a value outside the enum, such as a cast from 7.
    return "Unknown";
}

}  // namespace Ostrel
