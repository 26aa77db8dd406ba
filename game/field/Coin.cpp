/*
 * Gives a dropped coin its size, picture and first push, and pays it out when the cannon touches
 * it. InitCoin also stores the value and the playfield, which OnTriggerEnter2D needs later to
 * credit the saved game and the current run, show the amount as text and take the coin off the
 * field's list.
 */
#include "game/field/Coin.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/common/NumberCast.h"
#include "game/common/ObjectTags.h"
#include "game/effects/TextCoin.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AnalyticsItemIds.h"
#include "game/services/AudioController.h"

namespace quenvale {

void Coin::InitCoin(std::int32_t value, engine::Vec2 position, float size, FrameGame& frameGame) {
    transform().setPosition(position);
    _coinValue = value;
    _size = size;
    const float r = CircleShape ? CircleShape->radius() : 0.5f;
    // Makes the collider's world radius equal to size: 0.25 with a collider radius of 0.5 gives a
    // scale of 0.5. A radius of 0 cannot be divided by, so size itself is used.
    const float scale = r > 0.0f ? size / r : size;
    transform().setLocalScale({scale, scale});

    const int fx = engine::Random::range(-200, 200);
    // Never negative, so the coin is not pushed downwards.
    const int fy = engine::Random::range(0, 200);
    if (auto* body = Body.get()) body->addForce({static_cast<float>(fx), static_cast<float>(fy)});
    _frameGame = &frameGame;

    const std::string& name = _sprite[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(_sprite.size())))];
    if (auto* view = SpriteView.get()) {
        if (auto picture = engine::Resources<engine::Sprite>::load(DATA_RESOURCES::COIN_IMAGE_FOLDER + name)) view->sprite = picture;
        else engine::Log::warning(std::string(_SCRIPT_NAME) + "InitCoin(): no picture " + DATA_RESOURCES::COIN_IMAGE_FOLDER + name);
    }
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other) {
    // A coin already marked for removal may still get a second touch; this test keeps it from
    // paying twice.
    if (!other.gameObject().compareTag(ObjectTags::CANON) || gameObject().destroyPending()) return;

    DataGame& data = Preference::Instance().DataGame;
    data.Coin = addSaturating(data.Coin, _coinValue);
    if (auto* analytics = GameController::AnalyticsController.get())
        analytics->CacheResourceSource(SourcePlayGameItemId::ItemType, SourcePlayGameItemId::LevelPlaying, _coinValue);
    auto* field = _frameGame.get();
    if (field)
        if (auto* play = field->PlayController.get()) play->CurrentCoin = addSaturating(play->CurrentCoin, _coinValue);

    if (auto* text = InstantiatePrefab<TextCoin>(DATA_RESOURCES::PREFAB::TEXT_COIN)) {
        // The text hangs under the coin's parent, because it has to stay after the coin is gone.
        text->transform().setParent(transform().parent(), true);
        text->StartEffect(_coinValue, transform().position(), _size, transform().localScale().x);
    }
    engine::destroy(gameObject());
    if (field) field->RemoveCoin(*this);
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::COIN_COLLECT);
}

}  // namespace quenvale
