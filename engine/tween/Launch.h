#pragma once
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// Gives a new tween to the running engine's manager and returns its handle; without an engine
/// the tween cannot run, which is logged, and the handle is empty.
Tween launch(const std::shared_ptr<TweenCore>& core, const Object* target, const char* factory);

}  // namespace engine::detail
