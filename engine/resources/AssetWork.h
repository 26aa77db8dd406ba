#pragma once
#include <exception>

namespace engine {

/// Long asset work (synthesizing music, painting) polls this so that a game quitting while it
/// still warms up does not wait for it: once a stop is asked, throwIfStopped() throws
/// AssetWorkStopped, which the work lets pass and whoever started it catches.
class AssetWork {
public:
    static void requestStop();
    static void resume();
    static bool stopRequested();
    static void throwIfStopped();
};

struct AssetWorkStopped : std::exception {
    const char* what() const noexcept override { return "asset work stopped"; }
};

}  // namespace engine
