/*
 * Keeps the resource paths in one place, so that callers name a constant instead of repeating a
 * string. Templates, sounds and pictures are grouped apart; a constant is either a full path or a
 * prefix to which the caller adds a name. Because the strings are inline, the whole program shares
 * one object for each and no source file has to define them. A misspelt path still compiles and
 * shows only at run time, for example when BaseController::InstantiatePrefab logs it and returns
 * null.
 */
#pragma once
#include <string>

namespace quenvale {

/// Resource paths of the templates and sound clips the game loads by name.
struct DATA_RESOURCES {
    // Each full path is spelled out and not built from its BASE prefix, so moving a folder means
    // changing the prefix and every path under it.
    struct PREFAB {
        inline static const std::string BASE = "Prefabs/";
        inline static const std::string BALL = "Prefabs/Components/Ball";
        inline static const std::string COIN = "Prefabs/Components/Coin";
        inline static const std::string EFFECT_BASE = "Prefabs/Effect/";
        inline static const std::string CIRCLE_BUTTON_EFFECT = "Prefabs/Effect/CircleButtonEff";
        inline static const std::string REC_BUTTON_EFFECT = "Prefabs/Effect/RecButtonEff";
        inline static const std::string TEXT_COIN = "Prefabs/Effect/TextCoin";
        // The dialogs DialogManager makes; a path with nothing registered behind it leaves its
        // template unset.
        inline static const std::string DIALOG_BASE = "Prefabs/Dialogs/";
        // The file name repeats in the last part of the path: TOAST is DIALOG_BASE followed by
        // "Toast", without a further slash, since the prefix already ends in one.
        inline static const std::string TOAST = "Prefabs/Dialogs/Toast";
        inline static const std::string DIALOG_LEVEL_CLEAR = "Prefabs/Dialogs/DialogLevelClear";
        inline static const std::string DIALOG_SECOND_CHANCE = "Prefabs/Dialogs/DialogSecondChance";
        inline static const std::string DIALOG_GAME_OVER = "Prefabs/Dialogs/DialogGameOver";
        inline static const std::string DIALOG_SHOP_CANON = "Prefabs/Dialogs/DialogShopCanon";
        inline static const std::string DIALOG_IDLE_EARN = "Prefabs/Dialogs/DialogIdleEarn";
        inline static const std::string DIALOG_DAILY_REWARD = "Prefabs/Dialogs/DialogDailyReward";
        inline static const std::string DIALOG_SETTING = "Prefabs/Dialogs/DialogSetting";
        inline static const std::string DIALOG_RATE_US = "Prefabs/Dialogs/DialogRateUs";
        inline static const std::string DIALOG_DAILY_MISSION = "Prefabs/Dialogs/DialogDailyMission";
        inline static const std::string DIALOG_AD_DAILY_REWARD = "Prefabs/Dialogs/DialogAdDailyReward";
    };
    // Sound clips follow the same scheme; BombBoss, for one, passes BOMB to the audio controller
    // when it lands.
    struct AUDIO {
        inline static const std::string BASE = "Audios/Effect/";
        // The two background tracks lie directly under "Audios/", so BASE plus a name cannot reach
        // them.
        inline static const std::string BACKGROUND = "Audios/background";
        inline static const std::string BACKGROUND2 = "Audios/background2";
        inline static const std::string EFFECT_CLICK = "Audios/Effect/button_click_04";
        inline static const std::string BALL_BREAK1 = "Audios/Effect/ball_break_01";
        inline static const std::string BALL_BREAK2 = "Audios/Effect/ball_break_02";
        inline static const std::string BOSS = "Audios/Effect/monster";
        inline static const std::string GUN_FIRE = "Audios/Effect/gun_fire";
        inline static const std::string REWARD = "Audios/Effect/reward";
        inline static const std::string BOSS_DIE = "Audios/Effect/boss_die";
        inline static const std::string BOMB = "Audios/Effect/bomb";
        inline static const std::string ROCKET = "Audios/Effect/rocket";
        inline static const std::string COIN_FLY = "Audios/Effect/coin_fly";
        inline static const std::string SUCCESS = "Audios/Effect/success";
        inline static const std::string LEVEL_UP = "Audios/Effect/levelup";
        inline static const std::string COIN_COLLECT = "Audios/Effect/coin_collect";
        inline static const std::string APPEAR = "Audios/Effect/appear";
    };
    /// Pictures whose paths are built in code: BALL_IMAGE_BASE + 1..4 and COIN_IMAGE_FOLDER + a
    /// coin's picture name, "coin1".."coin4" (the two folders differ in letter case, and the paths
    /// keep it).
    inline static const std::string BALL_IMAGE_BASE = "Images/Gameplay/Ball/ball_";
    // The prefix ends in a slash, so adding "coin1" gives "Images/GamePlay/coin1"; BALL_IMAGE_BASE
    // ends in an underscore instead, and adding 3 gives "Images/Gameplay/Ball/ball_3".
    inline static const std::string COIN_IMAGE_FOLDER = "Images/GamePlay/";
};

}  // namespace quenvale
