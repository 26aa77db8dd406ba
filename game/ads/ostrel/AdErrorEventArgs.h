#pragma once
#include <string>

#include "game/ads/ostrel/AdError.h"
#include "game/ads/ostrel/EventArgs.h"

namespace Ostrel {

/// A failed request or show: the error code and the network's message.
class AdErrorEventArgs : public EventArgs {
public:
    AdErrorEventArgs(AdError errorType, std::string message);

    AdError ErrorType;
    std::string Message;
};

}  // namespace Ostrel
