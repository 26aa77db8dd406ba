#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/adnetwork/AdNetwork.h"

/// The replay file: everything a run needs to be played again exactly, as written by --record
/// and read by --replay. The layout is described in the README ("Replays").
namespace quenvale::replay {

inline constexpr std::string_view kMagic = "QUENVALE-REPLAY";
inline constexpr int kFormatVersion = 1;

/// One file of the settings store: its name on disk (an encoded key) and its bytes.
struct StoredFile {
    std::string name;
    std::string bytes;

    bool operator==(const StoredFile&) const = default;
};

/// Consecutive frames run with the same delta.
struct DeltaRun {
    std::int64_t frames = 0;
    float seconds = 0.0f;

    bool operator==(const DeltaRun&) const = default;
};

/// What reached the game before or during a frame (numbered from 1, suspended frames included):
/// the pointer, the window's focus, and the keys and game controllers.
struct InputEvent {
    enum class Kind { Press, Move, Release, Cancel, Pause, Resume, Key, Pad, Axis, ReleaseAll, PointerDevice };
    std::int64_t frame = 1;
    Kind kind = Kind::Move;
    float x = 0.0f;  // the pointer kinds: screen pixels, origin bottom-left
    float y = 0.0f;
    int code = 0;        // Key, Pad, Axis: which one (0..255)
    float value = 0.0f;  // Key, Pad: 1 down, 0 up; Axis: its position

    bool isPointer() const { return kind <= Kind::Cancel; }
    bool isFocus() const { return kind == Kind::Pause || kind == Kind::Resume; }
    bool isControl() const { return kind >= Kind::Key; }
    bool operator==(const InputEvent&) const = default;
};

/// The build a recording comes from.
struct Build {
    std::string gameVersion;
    std::string contentVersion;

    bool operator==(const Build&) const = default;
};

struct Recording {
    Build build;
    std::uint64_t seed = 0;
    std::int64_t clockStartTicks = 0;  // the local clock when the run began
    std::string timeZone;              // the machine's zone (a TZ value); empty when unknown
    int width = 720;                   // --size
    int height = 1280;
    sdk::adnetwork::FillMode ads = sdk::adnetwork::FillMode::Fill;
    std::vector<StoredFile> startStore;  // every file of the store as the run began, by name
    std::vector<DeltaRun> deltas;
    std::vector<InputEvent> events;  // in frame order
    std::optional<std::string> endRecord;  // the saved record once the run had ended, if any

    std::int64_t frames() const;
    bool operator==(const Recording&) const = default;
};

/// The file's bytes, ending with their checksum.
std::string write(const Recording& recording);

struct ReadResult {
    std::optional<Recording> recording;
    std::string error;  // one line: why the bytes were refused; empty when read
    /// The file is sound but another build's content made it: it may play out otherwise.
    bool otherContent = false;
};

/// Reads a file of `bytes` for the build `running`. Refused: what is not a replay, another
/// format, a truncated or damaged file, another game version. Never reads outside `bytes`,
/// whatever they hold.
ReadResult read(std::string_view bytes, const Build& running);

/// Whether a store file of this name may be written back: the encoded-key alphabet, not "." or "..".
bool isStoreFileName(std::string_view name);
/// Whether a zone may be handed to the C library as TZ: letters, digits and "/_+-.:,", no "..".
bool isTimeZoneName(std::string_view zone);

/// FNV-1a, 64 bits.
std::uint64_t checksum(std::string_view bytes);

}  // namespace quenvale::replay
