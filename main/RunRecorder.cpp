/*
 * Gathers a run into a Recording while it is played and writes it out at the end. The input tap
 * adds pointer events, the frame loop adds deltas and pauses, and all go into the one recording
 * that started with the run's setup. The delta is passed through unchanged, so recording does not
 * alter the timing.
 */
#include "main/RunRecorder.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/storage/AtomicFile.h"
#include "main/StoreFiles.h"

namespace quenvale {
namespace {

// A cancelled release becomes a kind of its own, since the file has no separate flag for it; the
// replayer turns it back.
replay::InputEvent::Kind kindOf(const engine::PointerEvent& e) {
    using Kind = replay::InputEvent::Kind;
    switch (e.kind) {
        case engine::PointerEvent::Kind::Press: return Kind::Press;
        case engine::PointerEvent::Kind::Move: return Kind::Move;
        case engine::PointerEvent::Kind::Release: return e.cancelled ? Kind::Cancel : Kind::Release;
    }
    return Kind::Move;
}

}  // namespace

RunRecorder::RunRecorder(std::filesystem::path file, replay::Recording start)
    : file_(std::move(file)), recording_(std::move(start)) {}

void RunRecorder::attach(engine::Engine& world) {
    // The tap holds this object's address, so the recorder must stay where it is for as long as
    // the tap can be called.
    world.service<engine::Input>().setTap([this](const engine::FramedPointerEvent& e) {
        recording_.events.push_back({e.frame, kindOf(e.event), e.event.position.x, e.event.position.y});
    });
}

float RunRecorder::beforeFrame(engine::Engine&, float liveDelta) {
    auto& deltas = recording_.deltas;
    // Compares exactly, so even a tiny change starts a new run: 0.5, 0.5, 0.25 is kept as {2,
    // 0.5}, {1, 0.25}.
    if (!deltas.empty() && deltas.back().seconds == liveDelta) {
        ++deltas.back().frames;
    } else {
        deltas.push_back({1, liveDelta});
    }
    return liveDelta;
}

void RunRecorder::windowPaused(engine::Engine& world, bool paused) {
    using Kind = replay::InputEvent::Kind;
    // Sent between frames: it belongs to the next one.
    recording_.events.push_back({world.framesBegun() + 1, paused ? Kind::Pause : Kind::Resume});
}

bool RunRecorder::finish(const std::filesystem::path& storeFolder, std::string& error) {
    // No error and no bytes means that nothing was saved; the end record then stays empty and is
    // written as "end none".
    engine::FileRead record = engine::readWholeFile(storeFolder / std::string(kRecordKey));
    if (record.error) {
        error = "cannot read the saved record: " + record.error->describe();
        return false;
    }
    recording_.endRecord = std::move(record.bytes);
    // A bare file name has an empty parent path, so the current folder is named explicitly.
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    if (const auto failure = engine::writeFileAtomically(folder, file_.filename().string(), replay::write(recording_))) {
        error = "cannot write " + file_.string() + ": " + failure->describe();
        return false;
    }
    return true;
}

}  // namespace quenvale
