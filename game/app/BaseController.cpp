/*
 * Gives the game's components their shared helpers. The static ones find the root component, make
 * objects from templates and animate numbers; the others build images and restore an object's
 * first parent. The shorter overloads of CreateImage and TweenNumber only prepare arguments and
 * pass them to the fullest one, so a change of behaviour belongs there. The reference to the root
 * is one static shared by all components.
 */
#include "game/app/BaseController.h"

#include <charconv>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/GameController.h"

namespace quenvale {

quenvale::GameController* BaseController::GameController() {
    // An empty reference is looked up again at each call, so asking before the root exists does no
    // lasting harm.
    if (!_gameController && engine::Engine::exists())
        _gameController = engine::Engine::current().findObjectOfType<quenvale::GameController>();
    return _gameController.get();
}

engine::GameObject* BaseController::InstantiatePrefab(const std::string& resources) {
    const engine::Template* source = engine::Templates::find(resources);
    if (!source) {
        engine::Log::error("[BaseController] --> InstantiatePrefab(): no template at '" + resources + "'");
        return nullptr;
    }
    return &source->instantiate();
}

engine::UiImage& BaseController::CreateImage(std::shared_ptr<const engine::Sprite> sprite, engine::Transform& parent) {
    auto& object = engine::GameObject::create("Image");
    engine::RectTransform::of(object);
    auto& image = object.addComponent<engine::UiImage>();
    object.transform().setParent(&parent, false);
    image.sprite = std::move(sprite);
    image.setNativeSize();
    object.transform().setLocalScale({1.0f, 1.0f});
    return image;
}

engine::UiImage& BaseController::CreateImage(const std::string& resource, engine::Transform& parent) {
    return CreateImage(engine::Resources<engine::Sprite>::load(resource), parent);
}

// Does nothing while CurrentParrent is empty: before Start has run, for an object that had no
// parent, or when a subclass overrides Start without calling this one.
void BaseController::ResetParrent() {
    if (engine::Transform* parent = CurrentParrent.get()) transform().setParent(parent, true);
}

void BaseController::TweenNumber(int to, engine::Text& text) {
    int from = 0;
    const std::string& shown = text.text;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), from);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 and only the
    // end check rejects it. An empty text or a number too large for int is caught by the error
    // code.
    if (error != std::errc() || end != shown.data() + shown.size())
        throw std::invalid_argument("TweenNumber: '" + shown + "' is not a whole number");
    TweenNumber(from, to, text);
}

void BaseController::TweenNumber(int from, int to, engine::Text& text) { TweenNumber(from, to, text, 0.5f); }

void BaseController::TweenNumber(int from, int to, engine::Text& text, float time) {
    // Getter and setter share this counter, so the tween reads back the value it last wrote
    // instead of parsing the text each step.
    auto value = std::make_shared<int>(from);
    engine::Text* target = &text;
    engine::tween::to([value] { return *value; },
                      [value, target](int v) {
                          *value = v;
                          target->text = std::to_string(v);
                      },
                      to, time, &text)
        .ease(engine::Ease::Linear);
}

void BaseController::Start() {
    if (engine::Transform* parent = transform().parent()) CurrentParrent = parent;
}

}  // namespace quenvale
