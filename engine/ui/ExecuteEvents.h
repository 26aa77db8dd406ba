#pragma once
#include <exception>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

/// Sends pointer events to handler components, as the event system does; game code may use it
/// to pass an event on (a list item handing its drag to the scroll view above it).
class ExecuteEvents {
public:
    template <class Handler>
    using Method = void (Handler::*)(PointerEventData&);

    /// Whether the object has an active, enabled component taking the event.
    template <class Handler>
    static bool canHandle(const GameObject& object) {
        for (const auto& c : object.components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    /// The object or its nearest parent that can take the event; null when none can.
    template <class Handler>
    static GameObject* handlerFor(GameObject* object) {
        for (GameObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            if (canHandle<Handler>(*o)) return o;
        return nullptr;
    }

    /// Calls every taking component of the object; false when none took it. A handler that
    /// throws is logged and the others still run.
    template <class Handler>
    static bool execute(GameObject* object, PointerEventData& data, Method<Handler> method) {
        if (!object || !object->alive()) return false;
        std::vector<Ref<Component>> takers;
        for (const auto& c : object->components())
            if (dynamic_cast<Handler*>(c.get())) takers.emplace_back(c.get());
        bool any = false;
        for (const auto& ref : takers) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            any = true;
            try {
                (dynamic_cast<Handler&>(*c).*method)(data);
            } catch (const std::exception& e) {
                reportFailure(*object, e.what());
            } catch (...) {
                reportFailure(*object, "unknown exception");
            }
        }
        return any;
    }

    /// Sends to the object or its nearest parent that can take the event; returns that object.
    template <class Handler>
    static GameObject* executeHierarchy(GameObject* object, PointerEventData& data, Method<Handler> method) {
        GameObject* target = handlerFor<Handler>(object);
        if (target) execute<Handler>(target, data, method);
        return target;
    }

private:
    static void reportFailure(const GameObject& object, const std::string& what);
};

}  // namespace engine
