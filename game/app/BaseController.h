#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class UiImage;
struct Sprite;
}  // namespace engine

namespace quenvale {

class GameController;

/// Base of the game's components: the way to the root, instantiation by resource path, UI
/// images and number animations.
class BaseController : public engine::Behaviour {
public:
    /// The parent the object had when the component first ran; kept for ResetParrent.
    engine::Ref<engine::Transform> CurrentParrent;

    /// The root component, found in the loaded scenes on first use (null before it exists).
    static quenvale::GameController* GameController();

    /// A new instance of the template at `resources`, at the template's own placement, with no
    /// parent; null (logged) when nothing is registered there.
    static engine::GameObject* InstantiatePrefab(const std::string& resources);
    template <class T>
    static T* InstantiatePrefab(const std::string& resources) {
        engine::GameObject* made = InstantiatePrefab(resources);
        return made ? made->getComponent<T>() : nullptr;
    }

    /// A UI image of the sprite's own size under `parent` (local placement kept, scale 1).
    engine::UiImage& CreateImage(std::shared_ptr<const engine::Sprite> sprite, engine::Transform& parent);
    engine::UiImage& CreateImage(const std::string& resource, engine::Transform& parent);
    void ResetParrent();

    /// Counts the number shown in `text` up or down to `to`, linearly. The text must hold an
    /// integer; otherwise std::invalid_argument is thrown (a caller error).
    static void TweenNumber(int to, engine::Text& text);
    static void TweenNumber(int from, int to, engine::Text& text);
    static void TweenNumber(int from, int to, engine::Text& text, float time);

    void Start() override;

private:
    inline static engine::Ref<quenvale::GameController> _gameController;
};

}  // namespace quenvale
