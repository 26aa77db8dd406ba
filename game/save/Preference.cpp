#include "game/save/Preference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/save/RecordXml.h"

namespace quenvale {
namespace {

std::string logLine(std::string_view method, std::string_view message) {
    return std::string(Preference::_SCRIPT_NAME) + std::string(method) + "(): " + std::string(message);
}

// The store reports a file it cannot read as unset; the file may still hold the player's progress.
bool fileMayExist(const engine::SettingsStore& store, std::string_view key) {
    std::error_code error;
    const bool exists = std::filesystem::exists(store.fileFor(key), error);
    return exists || error;
}

// A path as its owner would type it: the home folder as "~".
std::string shownPath(const std::filesystem::path& file) {
    const std::string path = file.string();
    const char* home = std::getenv("HOME");
    const std::string_view prefix = home ? home : "";
    const bool underHome = prefix.size() > 1 && path.starts_with(prefix) && path.size() > prefix.size() &&
                           path[prefix.size()] == '/';
    return underHome ? "~" + path.substr(prefix.size()) : path;
}

std::string keptInWords(int kept, int values) {
    if (kept == 0) return "None of it could be read, so the game starts anew.";
    if (kept >= values) return "All " + std::to_string(values) + " values were kept.";
    return std::to_string(kept) + " of " + std::to_string(values) + " values were kept; the rest start anew.";
}

// A shorter array comes from an older document: the missing cannons are closed, with no trials.
void repairCannonStatuses(DataGame& record) {
    const std::vector<CannonStatus>& loaded = record.CannonStatuses;
    if (loaded.size() >= static_cast<size_t>(DataGame::CANNON_COUNT)) return;
    std::vector<CannonStatus> cannons(DataGame::CANNON_COUNT);
    for (int32_t i = 0; i < DataGame::CANNON_COUNT; ++i) {
        const auto index = static_cast<size_t>(i);
        cannons[index] = index < loaded.size() ? loaded[index] : CannonStatus{.IsOpen = false, .NumTry = 0, .Id = i};
    }
    record.CannonStatuses = std::move(cannons);
}

// FNV-1a 64 of a written record, so a log line names exactly which text a save put on the disk.
std::string fingerprint(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Tools that kill the game at random moments read these lines to know what the disk should hold.
std::string describeSave(const DataGame& record, std::string_view text) {
    return "record " + fingerprint(text) + " (" + std::to_string(text.size()) + " bytes, level " +
           std::to_string(record.CurrentLevel) + ", " + std::to_string(record.Coin) + " coins)";
}

// The missions read four flags; a flag the document lacks was not paid out.
void padMissionFlags(DataGame& record) {
    if (record.DoneMi.size() < static_cast<size_t>(DataGame::MISSION_COUNT)) {
        record.DoneMi.resize(DataGame::MISSION_COUNT, false);
    }
}

}  // namespace

// Writes requested saves once a frame, where every change of the frame has been made.
class PendingSaveFlush final : public engine::EngineService {
public:
    explicit PendingSaveFlush(engine::Engine& engine) {
        engine.onPhase(engine::FramePhase::EndOfFrame, &Preference::SaveIfRequested);
        // A suspended frame stops after the Platform phase; the next frame's start catches up.
        engine.onPhase(engine::FramePhase::Platform, &Preference::SaveIfRequested);
    }
};

std::unique_ptr<Preference> Preference::_instance;

Preference& Preference::Instance() {
    if (!_instance) _instance.reset(new Preference());
    return *_instance;
}

void Preference::ForgetInstance() { _instance.reset(); }

Preference::Preference() { LoadData(); }

void Preference::LoadData() {
    engine::SettingsStore* store = engine::SettingsStore::processStore();
    if (store == nullptr) {
        _saveRefusal = "the record was made while no settings store was installed and would replace one never read";
        engine::Log::warning(logLine("LoadData", "no settings store is installed; the record lives in memory only"));
        return;
    }
    std::optional<std::string> stored = store->get(DATA);
    if (!stored && fileMayExist(*store, DATA)) {
        _saveRefusal = "the stored record could not be read and saving would replace it";
        const std::optional<engine::FileError> why = store->readFailure(DATA);
        _damageNotice = "Your saved game cannot be read (" +
                        (why ? why->plainWords() : std::string("the system would not say why")) +
                        "). It is left as it is, and nothing will be saved this run.";
        _saveNoticeGiven = true;  // the notice above says so
        engine::Log::error(logLine("LoadData", "the stored record cannot be read from " +
                                                   store->fileFor(DATA).string() +
                                                   "; playing a fresh record that will not be saved over it"));
        return;
    }
    if (!stored) {
        SaveData();
        return;
    }
    const size_t storedSize = stored->size();
    RecordReadResult read = RecordXml::Read(*stored);
    if (read.Record) {
        DataGame = std::move(*read.Record);
        repairCannonStatuses(DataGame);
        padMissionFlags(DataGame);
    } else {
        Salvage(*store, std::move(*stored), read.Problem);
    }
    if (_saveNotice.empty()) CheckSavingWorks(*store, storedSize);
}

void Preference::Salvage(engine::SettingsStore& store, std::string text, std::string_view problem) {
    RecordSalvage salvage = RecordXml::Salvage(text);
    DataGame = std::move(salvage.Record);
    repairCannonStatuses(DataGame);
    padMissionFlags(DataGame);
    const int values = RecordXml::ValueCount(DataGame);
    SetUnreadableTextAside(store, std::move(text),
                           "the stored record is damaged (" + std::string(problem) + "); " +
                               std::to_string(salvage.KeptValues) + " of " + std::to_string(values) +
                               " values were kept, the rest take their initial values");
    for (const std::string& lost : salvage.Problems) engine::Log::warning(logLine("LoadData", "salvage: " + lost));
    // Until the copy is on disk the damaged text stays where it was, untouched.
    const std::string copy = _pendingCopy ? "It is left in place, in:\n" + shownPath(store.fileFor(DATA))
                                          : "A copy of it is kept in:\n" + shownPath(store.fileFor(_copyKey));
    _damageNotice = "Your saved game was damaged.\n" + keptInWords(salvage.KeptValues, values) + "\n" + copy;
}

void Preference::SetUnreadableTextAside(engine::SettingsStore& store, std::string text, const std::string& why) {
    _copyKey = ChooseCopyKey(store, text);
    engine::Log::error(logLine("LoadData", why + "; the old text is kept under \"" + _copyKey + "\""));
    _pendingCopy = std::move(text);
    if (!KeepPendingCopy(store)) NoteSaveFailure(store);
}

// A store that cannot write is found before the player loses a run's progress to it.
void Preference::CheckSavingWorks(const engine::SettingsStore& store, size_t bytes) {
    const std::optional<engine::FileError> failure = store.checkWritable(bytes);
    if (!failure) return;
    engine::Log::error(logLine("LoadData", "the record cannot be saved in " + store.folder().string() + " (" +
                                               failure->describe() + ")"));
    if (!_saveNoticeGiven) _saveNotice = "Your progress cannot be saved this run: " + failure->plainWords() + ".";
}

void Preference::NoteSaveFailure(const engine::SettingsStore& store) {
    if (_saveNoticeGiven || !_saveNotice.empty()) return;
    const std::optional<engine::FileError>& failure = store.lastFailure();
    _saveNotice = "Your progress cannot be saved this run: " +
                  (failure ? failure->plainWords() : std::string("the system would not say why")) + ".";
}

std::optional<std::string> Preference::TakeNotice() {
    std::string notice = std::move(_damageNotice);
    _damageNotice.clear();
    if (!_saveNotice.empty()) {
        notice += (notice.empty() ? "" : "\n") + _saveNotice;
        _saveNotice.clear();
        _saveNoticeGiven = true;
    }
    if (notice.empty()) return std::nullopt;
    return notice;
}

bool Preference::SaveData() {
    _saveRequested = false;
    engine::SettingsStore* store = engine::SettingsStore::processStore();
    if (store == nullptr) {
        engine::Log::warning(logLine("SaveData", "no settings store is installed; the record is not saved"));
        return false;
    }
    if (!_saveRefusal.empty()) {
        engine::Log::error(logLine("SaveData", "not saved: " + _saveRefusal));
        return false;
    }
    if (!KeepPendingCopy(*store)) {
        engine::Log::error(logLine("SaveData", "not saved: the unreadable record could not be kept under \"" +
                                                   _copyKey + "\", so it stays in place"));
        NoteSaveFailure(*store);
        return false;
    }
    const std::string text = RecordXml::Write(DataGame);
    const std::string summary = describeSave(DataGame, text);
    engine::Log::debug(logLine("SaveData", "writing " + summary));
    if (store->set(DATA, text)) {
        engine::Log::debug(logLine("SaveData", "on disk: " + summary));
        if (!_saveNoticeGiven) _saveNotice.clear();  // it works again before the player was told
        return true;
    }
    NoteSaveFailure(*store);  // the store has logged why
    return false;
}

void Preference::SaveSoon() {
    if (!engine::Engine::exists()) {
        SaveData();
        return;
    }
    _saveRequested = true;
    engine::Engine& running = engine::Engine::current();
    running.service<PendingSaveFlush>();
}

void Preference::SaveIfRequested() {
    if (_instance && _instance->_saveRequested) _instance->SaveData();
}

bool Preference::KeepPendingCopy(engine::SettingsStore& store) {
    if (!_pendingCopy) return true;
    if (!store.set(_copyKey, *_pendingCopy)) return false;  // the store has logged why
    _pendingCopy.reset();
    return true;
}

// The first free key, or the one that already holds this very text; an older copy is never replaced.
std::string Preference::ChooseCopyKey(const engine::SettingsStore& store, std::string_view text) const {
    const std::string base = DATA + std::string(UNREADABLE_SUFFIX);
    for (int number = 1;; ++number) {
        std::string key = number == 1 ? base : base + "." + std::to_string(number);
        const std::optional<std::string> kept = store.get(key);
        if (kept ? *kept == text : !fileMayExist(store, key)) return key;
    }
}

}  // namespace quenvale
