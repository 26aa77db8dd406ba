#pragma once
#include <memory>
#include <utility>

#include "engine/core/Recycler.h"

namespace engine::detail {

/// A shared tween whose block (object and count together) is recycled when the last handle
/// goes: tweens come and go many times a second (one per bullet fired).
template <class T, class... Args>
std::shared_ptr<T> makeTween(Args&&... args) {
    return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine::detail
