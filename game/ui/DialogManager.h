#pragma once
#include "engine/core/Behaviour.h"

namespace quenvale {

/// Owns one instance of every dialog, made from its template on first request, and counts the
/// open ones. Lives under the root, so the dialogs survive stage changes.
class DialogManager : public engine::Behaviour {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogManager] --> ";
};

}  // namespace quenvale
