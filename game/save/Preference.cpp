#include "game/save/Preference.h"

#include <cstdint>
#include <cstdio>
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
        engine::Log::error(logLine("LoadData", "the stored record cannot be read from " +
                                                   store->fileFor(DATA).string() +
                                                   "; playing a fresh record that will not be saved over it"));
        return;
    }
    if (!stored) {
        SaveData();
        return;
    }
    RecordReadResult read = RecordXml::Read(*stored);
    if (!read.Record) {
        SetUnreadableTextAside(*store, std::move(*stored), read.Problem);
        return;
    }
    DataGame = std::move(*read.Record);
    repairCannonStatuses(DataGame);
    padMissionFlags(DataGame);
}

void Preference::SetUnreadableTextAside(engine::SettingsStore& store, std::string text, std::string_view problem) {
    _copyKey = ChooseCopyKey(store, text);
    engine::Log::error(logLine("LoadData", "the stored record is not readable (" + std::string(problem) +
                                               "); playing a fresh record, the old text is kept under \"" +
                                               _copyKey + "\""));
    _pendingCopy = std::move(text);
    KeepPendingCopy(store);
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
        return false;
    }
    const std::string text = RecordXml::Write(DataGame);
    const std::string summary = describeSave(DataGame, text);
    engine::Log::debug(logLine("SaveData", "writing " + summary));
    if (!store->set(DATA, text)) return false;  // the store has logged why
    engine::Log::debug(logLine("SaveData", "on disk: " + summary));
    return true;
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
