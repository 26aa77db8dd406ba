// Feeds arbitrary bytes to the replay file's reader, as a damaged, truncated or hand-made replay
// would be. Each input is read twice: as it is, and with a correct checksum line added, so that
// the fields behind the checksum are reached too. A refusal must be one line; what is accepted
// must keep the documented ranges and write out to a file that reads back to the same recording.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/platform/LocalClock.h"
#include "fuzz/FuzzCheck.h"
#include "main/CommandLine.h"
#include "main/ReplayFile.h"

namespace replay = quenvale::replay;

namespace {

const replay::Build kRunning{"0.1.0", "fuzz"};

std::string withChecksum(std::string_view body) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(replay::checksum(body)));
    return std::string(body) + "checksum " + digits + "\n";
}

void checkRanges(const replay::Recording& r) {
    fuzz::require(r.build.gameVersion == kRunning.gameVersion, "accepted another game version");
    fuzz::require(r.clockStartTicks >= engine::kMinTicks && r.clockStartTicks <= engine::kMaxTicks,
                  "accepted a clock off the calendar");
    fuzz::require(r.timeZone.empty() || replay::isTimeZoneName(r.timeZone), "accepted a zone that is no zone name");
    fuzz::require(r.width >= quenvale::cli::kMinScreenSide && r.width <= quenvale::cli::kMaxScreenSide &&
                      r.height >= quenvale::cli::kMinScreenSide && r.height <= quenvale::cli::kMaxScreenSide,
                  "accepted a size out of range");
    for (const replay::StoredFile& file : r.startStore)
        fuzz::require(replay::isStoreFileName(file.name), "accepted a store file name that could leave the store");
    for (const replay::DeltaRun& run : r.deltas)
        fuzz::require(run.frames >= 1 && run.seconds >= 0.0f, "accepted a run of no frames or a negative delta");
    std::int64_t last = 1;
    for (const replay::InputEvent& e : r.events) {
        fuzz::require(e.frame >= last && e.frame <= r.frames(), "accepted an event out of order or past the run");
        last = e.frame;
    }
}

void check(std::string_view bytes) {
    const replay::ReadResult result = replay::read(bytes, kRunning);
    if (!result.recording) {
        fuzz::require(!result.error.empty(), "refused without a reason");
        fuzz::require(fuzz::isOneLine(result.error), "the reason is not one line: " + result.error);
        return;
    }
    checkRanges(*result.recording);
    const std::string written = replay::write(*result.recording);
    const replay::ReadResult again = replay::read(written, kRunning);
    fuzz::require(again.recording.has_value(), "the accepted recording written out is refused: " + again.error);
    fuzz::require(*again.recording == *result.recording, "the accepted recording written out reads as another");
    fuzz::require(replay::write(*again.recording) == written, "writing is not stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    check(withChecksum(bytes));
    return 0;
}
