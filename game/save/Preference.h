#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/DataGame.h"

namespace engine {
class SettingsStore;
}

namespace quenvale {

/// Owner of the live record for the whole run. The first Instance() loads it from the running
/// engine's settings store under DATA; SaveData() writes it back whole.
///
/// A stored value that is not a record document is never lost: before anything replaces it, its
/// text is kept under "Quenvale.unreadable" (or "Quenvale.unreadable.2", ... when that key holds
/// another text) and the run starts from a fresh record, saved at the next save point. Without a
/// store the record lives in memory and is never saved, even if an engine with a store runs later,
/// since it would replace a record that was never read.
///
/// A damaged record is salvaged value by value (see RecordXml::Salvage). The player is told once,
/// through TakeNotice(), when the record was damaged or cannot be saved this run, and why.
class Preference {
public:
    static constexpr std::string_view _SCRIPT_NAME = "[Preference] --> ";
    static constexpr std::string_view UNREADABLE_SUFFIX = ".unreadable";

    const std::string DATA = "Quenvale";
    quenvale::DataGame DataGame;

    static Preference& Instance();
    /// Writes the whole record under DATA; returns whether it reached the disk.
    bool SaveData();
    /// Asks for SaveData() at the end of the running frame: any number of requests in one frame
    /// write the record once. While the game's frames are suspended (an ad holds the screen) the
    /// write happens at the start of the next frame. Without a running engine it saves at once.
    void SaveSoon();

    /// What the player should be told about their saved game and has not been yet, in plain
    /// words; each notice is given once a run.
    std::optional<std::string> TakeNotice();
    bool HasNotice() const { return !_damageNotice.empty() || !_saveNotice.empty(); }

    /// Forgets the record unsaved, so that the next Instance() loads afresh from the running
    /// engine's store. Each GameStartup does it as a run starts and ends.
    static void ForgetInstance();

    Preference(const Preference&) = delete;
    Preference& operator=(const Preference&) = delete;

private:
    Preference();
    void LoadData();
    void Salvage(engine::SettingsStore& store, std::string text, std::string_view problem);
    void SetUnreadableTextAside(engine::SettingsStore& store, std::string text, const std::string& why);
    void NoteSaveFailure(const engine::SettingsStore& store);
    void CheckSavingWorks(const engine::SettingsStore& store, size_t bytes);
    bool KeepPendingCopy(engine::SettingsStore& store);
    std::string ChooseCopyKey(const engine::SettingsStore& store, std::string_view text) const;

    friend class PendingSaveFlush;
    static void SaveIfRequested();

    static std::unique_ptr<Preference> _instance;

    bool _saveRequested = false;

    // Why saving would destroy something it must not; empty when saving is safe.
    std::string _saveRefusal;
    // An unreadable stored text whose copy has not reached the disk yet, and the key it goes to.
    std::optional<std::string> _pendingCopy;
    std::string _copyKey;

    // Notices for the player: not yet given while the text is not empty.
    std::string _damageNotice;
    std::string _saveNotice;
    bool _saveNoticeGiven = false;
};

}  // namespace quenvale
