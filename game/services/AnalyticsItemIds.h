#pragma once

namespace quenvale {

// The item types and item ids of the coin flows reported to analytics. In each class `ItemType`
// is the category and the other constants are its item ids.

class SourcePlayGameItemId {
public:
    static constexpr const char* ItemType = "PlayGame";
    static constexpr const char* LevelPlaying = "LevelPlaying";
    static constexpr const char* LevelComplete = "LevelComplete";
};

class SourceMainMenuItemId {
public:
    static constexpr const char* ItemType = "MainMenu";
    static constexpr const char* IdleEarn = "IdleEarn";
    static constexpr const char* DailyReward = "DailyReward";
    static constexpr const char* DailyMission = "DailyMission";
};

class SourceAdItemId {
public:
    static constexpr const char* ItemType = "Advertisement";
    static constexpr const char* AdDailyReward = "AdDailyReward";
    static constexpr const char* GameOverX2 = "GameOverX2";
    static constexpr const char* IdleEarnX3 = "IdleEarnX3";
};

class SinkUpgradeCannonItemId {
public:
    static constexpr const char* ItemType = "UpgradeCannon";
    static constexpr const char* Speed = "Speed";
    static constexpr const char* Power = "Power";
};

/// The item id of a cannon bought with coins is the cannon's CanonName.
class SinkCannonItemId {
public:
    static constexpr const char* ItemType = "Cannon";
};

}  // namespace quenvale
