/*
 * Creates the balls, coins and boss of the playfield, keeps track of them and removes them again.
 * Awake measures the visible area, from which walls, ground, balls and coins take their sizes.
 * BallsManager feeds SpawnBall, a spent ball comes back through SplitBall, and EndBoss clears the
 * field after a boss. SplitBall and EndBoss are also where a level ends by calling NextLevel, so
 * both tidy the list of balls before that call. Balls made while the game is not PLAYING are
 * paused at once.
 */
#include "game/field/FrameGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/boss/BombBoss.h"
#include "game/boss/Boss.h"
#include "game/boss/BossHit.h"
#include "game/common/NumberCast.h"
#include "game/effects/EffectController.h"
#include "game/field/Ball.h"
#include "game/field/BallsManager.h"
#include "game/field/Coin.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AudioController.h"
#include "game/ui/PlayUI.h"
#include "game/weapons/Canon.h"

namespace quenvale {

namespace {

constexpr float kCoinSizeDivisor = 18.0f;
constexpr float kBossDropHeight = 3.0f;
constexpr float kBossDropTime = 1.0f;
constexpr float kThrownGrowTime = 0.3f;
constexpr float kThrownTintTime = 0.5f;

DataGame& Data() { return Preference::Instance().DataGame; }

void Log(const std::string& method, const std::string& message) {
    engine::Log::debug(std::string(FrameGame::_SCRIPT_NAME) + method + "(): " + message);
}

/// Upper hit-point bound eased after many lost runs in a row.
std::int32_t SoftenedMaxHp(std::int32_t maxHP, std::int32_t numLose) {
    float factor = 1.0f;
    if (numLose >= 25) factor = 0.5f;
    else if (numLose >= 20) factor = 0.7f;
    else if (numLose >= 15) factor = 0.8f;
    else if (numLose >= 10) factor = 0.9f;
    else return maxHP;
    // Cuts the fraction: a bound of 51 after 25 losses gives 25.5 and so 25.
    return truncateToInt32(static_cast<float>(maxHP) * factor);
}

/// Half of `hearth`, to the nearest whole number with halves to the even one.
std::int32_t HalfToEven(std::int32_t hearth) {
    const std::int32_t half = hearth / 2;  // toward zero
    if (hearth % 2 == 0) return half;
    // An odd value lies halfway between half and half ± 1; take the even one.
    const std::int32_t other = hearth > 0 ? half + 1 : half - 1;
    // For 7 the choice is 3 or 4 and gives 4; for 5 it is 2 or 3 and gives 2. A 1 gives 0, which
    // SetOrigilHearth raises to 1.
    return half % 2 == 0 ? half : other;
}

// SplitBall disables the collider before it destroys the ball, so a disabled one marks a ball that
// has had its split. A ball without a collider counts as splittable until it is marked for
// removal.
bool Splittable(const Ball& ball) {
    if (ball.gameObject().destroyPending()) return false;
    const auto* shape = ball.CircleShape.get();
    return !shape || shape->enabled();
}

}  // namespace

void FrameGame::Awake() {
    if (auto* camera = engine::Camera::main()) {
        VertExtent = camera->orthographicSize;
    } else {
        engine::Log::error(std::string(_SCRIPT_NAME) + "Awake(): no camera; the playfield has no size");
    }
    const int height = engine::Screen::height();
    // Half the height times the aspect ratio gives half the width: 10 on a 1080 by 1920 screen
    // gives 5.625. A screen without height gives 0 instead of a division by zero.
    HorzExtent = height > 0 ? VertExtent * static_cast<float>(engine::Screen::width()) / static_cast<float>(height)
                            : 0.0f;
    InitFrame();
}

void FrameGame::InitFrame() {
    if (auto* ground = Ground.get()) ground->setSize({2.0f * HorzExtent, ground->size().y});
    auto placeWall = [this](engine::BoxCollider2D* wall, float side) {
        if (!wall) return;
        wall->setSize({wall->size().x, 2.0f * VertExtent});
        // The collider size is local, so the wall's scale turns it into a world width; abs covers
        // a mirrored wall.
        const float width = wall->size().x * std::abs(wall->transform().lossyScale().x);
        engine::Transform& t = wall->transform();
        // Half a width further out puts the wall's inner side on the edge of the view.
        t.setPosition({side * (HorzExtent + width / 2.0f), t.position().y});
    };
    placeWall(LeftFrame.get(), -1.0f);
    placeWall(RightFrame.get(), 1.0f);
}

void FrameGame::ReSet() {
    for (const auto& coin : Coins)
        if (auto* c = coin.get()) engine::destroy(c->gameObject());
    Coins.clear();
    DestroyBombs();
    if (auto* boss = Boss.get()) engine::destroy(boss->gameObject());
    Boss = nullptr;
}

void FrameGame::DestroyBombs() {
    for (const auto& bomb : BombBosss)
        if (auto* b = bomb.get()) engine::destroy(b->gameObject());
    BombBosss.clear();
}

Ball* FrameGame::SpawnBall(std::int32_t minHP, std::int32_t maxHP, std::int32_t level) {
    Ball* ball = InstantiatePrefab<Ball>(DATA_RESOURCES::PREFAB::BALL);
    if (!ball) return nullptr;
    ball->transform().setParent(&transform(), true);

    const bool isLeft = engine::Random::range(0, 2) == 0;
    const float y = engine::Random::range(0.5f * VertExtent, 4.0f * VertExtent / 5.0f);
    auto* play = PlayController.get();
    // Survival mode keeps the full bound; otherwise lost runs ease it.
    if (!play || !play->SurvivalMode) maxHP = SoftenedMaxHp(maxHP, Data().NumLose);
    const std::int32_t hp = engine::Random::range(minHP, maxHP);

    const float side = isLeft ? -1.0f : 1.0f;
    ball->InitBall(*this, {side * HorzExtent, y}, isLeft, side * 2.0f * HorzExtent / 3.0f, level,
                   static_cast<float>(hp));
    if (play)
        if (auto* manager = play->BallsManager.get()) ball->IndexBall = manager->CurrentBallIndex;
    Balls.emplace_back(ball);
    BallsManager::CurrentBall += 1;
    if (!play || play->GameStatus != Game_Status::PLAYING) ball->Pause();
    return ball;
}

void FrameGame::SplitBall(Ball* ball, engine::Vec2 position) {
    // A ball hit again in the frame it split is already on its way out.
    if (!ball || !Splittable(*ball)) return;
    auto* play = PlayController.get();
    const bool playing = play && play->GameStatus == Game_Status::PLAYING;

    if (ball->Size >= 1) {
        // Taken from the starting hit points, because a ball that splits has none left.
        const std::int32_t hp = HalfToEven(ball->OrigilHearth);
        for (int i = 0; i < 2; ++i) {
            Ball* child = InstantiatePrefab<Ball>(DATA_RESOURCES::PREFAB::BALL);
            if (!child) break;
            child->transform().setParent(&transform(), true);
            child->InitBall(*this, ball->Size - 1, static_cast<float>(hp));
            child->StartRig();
            const float R = child->WorldRadius();
            // Keeps the child between the walls: with a half width of 5 and a radius of 1, an x of
            // 4.8 becomes 4. The inner max stops the upper limit from falling below the lower one
            // on a very narrow field, which std::clamp does not allow.
            const float x = std::clamp(position.x, -HorzExtent + R, std::max(-HorzExtent + R, HorzExtent - R));
            child->transform().setPosition({x, position.y});
            const int vx = i == 0 ? engine::Random::range(-120, -70) : engine::Random::range(70, 120);
            const int vy = engine::Random::range(150, 200);
            if (auto* body = child->Body.get()) body->addForce({static_cast<float>(vx), static_cast<float>(vy)});
            Balls.emplace_back(child);
            if (!playing) child->Pause();
        }
        // The parent keeps its own count, so a ball of size 2 adds up to 1 + 2 + 4 = 7, the code
        // it has in BallsManager's schedule.
        BallsManager::CurrentBall += 2;
    } else {
        SpawnCoin(ball->transform().position());
    }

    if (play) {
        if (auto* hud = play->PlayUI.get()) {
            if (play->SurvivalMode) hud->AddScore(2);
            else if (!play->BossFighting) hud->UpdateProgress(BallsManager::CurrentBall);
        }
        if (auto* effects = play->EffectController.get()) effects->StartExploEffect(*ball);
    }

    if (auto* shape = ball->CircleShape.get()) shape->setEnabled(false);
    engine::destroy(ball->gameObject());
    // Has to happen before the test for an empty list below. Children were added above, so a ball
    // that left some does not end the level.
    RemoveBall(*ball);
    Data().NumBallShoot += 1;
    if (auto* audio = GameController::AudioController.get()) {
        audio->PlayVibrate();
        audio->PlayOneShot(DATA_RESOURCES::AUDIO::BALL_BREAK1);
    }

    // An empty list alone is not enough, because the next ball may still be waiting; the whole
    // schedule must have been released too. Boss fights end in EndBoss instead.
    if (play && !play->SurvivalMode && !play->BossFighting && Balls.empty())
        if (auto* manager = play->BallsManager.get(); manager && manager->CurrentBallIndex >= manager->NumberOfBallToSpawn) {
            Log("SplitBall", "the last ball of the level is gone");
            play->NextLevel();
        }
}

void FrameGame::SpawnCoin(engine::Vec2 position) {
    Coin* coin = InstantiatePrefab<Coin>(DATA_RESOURCES::PREFAB::COIN);
    if (!coin) return;
    coin->transform().setParent(&transform(), true);
    Coins.emplace_back(coin);
    coin->InitCoin(Data().CoinDrop(), position, HorzExtent / kCoinSizeDivisor, *this);
}

void FrameGame::CreateBoss() {
    auto* play = PlayController.get();
    if (!play) return;
    const std::int32_t n = Data().CurrentLevel + 1;
    // The two templates take turns every five levels: 5 gives index 0, 10 gives 1 and 15 gives 0
    // again.
    const std::size_t index = (n / 5) % 2 == 1 ? 0 : 1;
    const engine::Template* prefab = index < play->BossPrefabs.size() ? play->BossPrefabs[index] : nullptr;
    if (!prefab) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "CreateBoss(): no boss template " + std::to_string(index));
        return;
    }
    engine::GameObject& made = prefab->instantiate(nullptr);
    auto* boss = made.getComponent<quenvale::Boss>();
    if (!boss) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "CreateBoss(): template " + prefab->path() + " carries no Boss");
        engine::destroy(made);
        return;
    }
    Boss = boss;
    // The template's own position is the landing place; the boss is lifted by 3 and dropped back
    // to it in one second.
    const engine::Vec2 home = made.transform().position();
    const float hp = BossHitPoints(n, Data().FireSpeed, Data().FirePower);

    made.transform().setPosition({home.x, home.y + kBossDropHeight});
    const float scale = play->Canon ? play->Canon->_canonScale : 1.0f;
    made.transform().setLocalScale({scale, scale});
    boss->SetOrigilHearth(hp);
    made.transform().setParent(&transform(), false);
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::BOSS);
    // Held as a reference because ReSet may destroy the boss during the drop; it is tested before
    // StartMove is called.
    engine::Ref<quenvale::Boss> dropped = boss;
    engine::tween::moveY(made.transform(), home.y, kBossDropTime).ease(engine::Ease::OutBounce).onComplete([dropped] {
        if (auto* live = dropped.get()) live->StartMove();
    });

    boss->TimeFire = n == 5 ? 2.0f : 1.5f;
    boss->TimeSpawnBall = n == 5 ? 5.0f : n == 10 ? 4.0f : 3.5f;
    Log("CreateBoss", "level " + std::to_string(n) + ": " + prefab->name() + " with " + std::to_string(hp) +
                          " hit points");
}

float FrameGame::BossHitPoints(std::int32_t level, std::int32_t fireSpeed, float firePower) {
    const float n = static_cast<float>(level);
    const float speed = std::sqrt(n * static_cast<float>(fireSpeed));
    // Level 5 leaves out fire power: with a fire speed of 5 it gives (25 + 5) * 8 = 240. Level 10
    // with speed 10 and power 4 gives (100 + 10 * 2) * 14 = 1680.
    if (level == 5) return (n * n + speed) * 8.0f;
    return (n * n + speed * std::sqrt(firePower)) * 14.0f;
}

void FrameGame::SpawnBallBoss(std::int32_t HP, std::int32_t level, engine::Vec2 position) {
    Ball* ball = InstantiatePrefab<Ball>(DATA_RESOURCES::PREFAB::BALL);
    if (!ball) return;
    Balls.emplace_back(ball);
    ball->transform().setParent(&transform(), true);
    ball->InitBall(*this, level, static_cast<float>(HP));
    ball->StartRig();
    ball->transform().setPosition(position);
    // Unlike a split, the throw always goes to the left.
    const int vx = engine::Random::range(-120, -70);
    const int vy = engine::Random::range(150, 200);
    if (auto* body = ball->Body.get()) body->addForce({static_cast<float>(vx), static_cast<float>(vy)});

    // Remembered before the scale is set to 0, so the ball can grow to the size InitBall gave it.
    const engine::Vec2 scale = ball->transform().localScale();
    ball->transform().setLocalScale({0.0f, 0.0f});
    engine::tween::scale(ball->transform(), scale, kThrownGrowTime);
    if (auto* view = ball->SpriteView.get()) {
        // InitBall has already set the colour for the hit points; with a boss hit at hand the
        // picture starts in its BloodColor and fades to this one.
        const engine::Color colour = view->color;
        const auto* boss = Boss.get();
        const auto* hit = boss ? boss->BossHit.get() : nullptr;
        if (hit) view->color = hit->BloodColor;
        engine::tween::to([view] { return view->color; }, [view](engine::Color c) { view->color = c; }, colour,
                          kThrownTintTime, view);
    }
    BallsManager::CurrentBall += 1;
    auto* play = PlayController.get();
    if (!play || play->GameStatus != Game_Status::PLAYING) ball->Pause();
}

void FrameGame::EndBoss() {
    auto* play = PlayController.get();
    auto* effects = play ? play->EffectController.get() : nullptr;
    for (const auto& listed : Balls) {
        auto* ball = listed.get();
        if (!ball) continue;
        if (effects) effects->StartExploEffect(*ball);
        // Destroyed directly and not through SplitBall, so no children or coins appear.
        engine::destroy(ball->gameObject());
    }
    Balls.clear();
    DestroyBombs();
    Data().NumBossKill += 1;
    Log("EndBoss", "the boss is beaten");
    if (play) play->NextLevel();
}

// Not to be called from a loop over Balls, since erasing would break the loop's iterator. A ball
// that is not listed changes nothing.
void FrameGame::RemoveBall(const Ball& ball) {
    std::erase_if(Balls, [&ball](const engine::Ref<Ball>& listed) { return listed.sameAs(&ball); });
}

void FrameGame::RemoveCoin(const Coin& coin) {
    std::erase_if(Coins, [&coin](const engine::Ref<Coin>& listed) { return listed.sameAs(&coin); });
}

}  // namespace quenvale
