/*
 * Plays a Recording back into the engine and judges the outcome. Loading refuses an unusable file
 * or warns about other content; attaching hands the pointer events to the input in one go. Before
 * each frame the replayer sends the pauses that are due and supplies the recorded delta, moving
 * two cursors that only go forward, so one object serves one run. At the end the saved record is
 * compared with the recorded one, and the result becomes the exit status.
 */
#include "main/RunReplayer.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "engine/input/Input.h"
#include "engine/storage/AtomicFile.h"
#include "main/StoreFiles.h"

namespace quenvale {
namespace {

// Undoes the recorder's mapping: Cancel becomes a release with the cancelled flag set. The default
// stands for Move, because attach() passes in pointer kinds only.
engine::PointerEvent pointerEventOf(const replay::InputEvent& e) {
    using Kind = replay::InputEvent::Kind;
    using Pointer = engine::PointerEvent::Kind;
    const engine::Vec2 at{e.x, e.y};
    switch (e.kind) {
        case Kind::Press: return {Pointer::Press, at};
        case Kind::Release: return {Pointer::Release, at};
        case Kind::Cancel: return {Pointer::Release, at, true};
        default: return {Pointer::Move, at};
    }
}

std::string firstDifference(const std::string& a, const std::string& b) {
    // Stops at the end of the shorter text, so "abc" and "abcd" differ at byte 3, counted from 0.
    const auto [at, unused] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return "they first differ at byte " + std::to_string(at - a.begin());
}

}  // namespace

RunReplayer::RunReplayer(replay::Recording recording) : recording_(std::move(recording)) {
    // Reads the member, since the parameter has been moved from. The pauses keep the frame order
    // of the events, which beforeFrame() depends on.
    for (const replay::InputEvent& e : recording_.events)
        if (e.isFocus()) pauses_.push_back(e);
}

std::optional<RunReplayer> RunReplayer::load(const std::filesystem::path& file, const replay::Build& running,
                                             std::string& error, std::string& warning) {
    const engine::FileRead bytes = engine::readWholeFile(file);
    // Bytes may be absent without an error, which is reported as a file that does not exist.
    if (!bytes.bytes) {
        error = "cannot read the replay " + file.string() + ": " +
                (bytes.error ? bytes.error->reason : std::string("no such file"));
        return std::nullopt;
    }
    replay::ReadResult read = replay::read(*bytes.bytes, running);
    if (!read.recording) {
        error = "the replay " + file.string() + " " + read.error;
        return std::nullopt;
    }
    if (read.otherContent)
        warning = "the replay " + file.string() + " was recorded with content " + read.recording->build.contentVersion +
                  " and this build has " + running.contentVersion + ": it may play out otherwise";
    return RunReplayer(std::move(*read.recording));
}

void RunReplayer::attach(engine::Engine& world) const {
    std::vector<engine::FramedPointerEvent> pointer;
    for (const replay::InputEvent& e : recording_.events)
        if (e.isPointer()) pointer.push_back({e.frame, pointerEventOf(e)});
    world.service<engine::Input>().playBack(std::move(pointer));
}

float RunReplayer::beforeFrame(engine::Engine& world, float liveDelta) {
    // The frame about to begin, numbered as the recorder numbers its pauses: with none begun yet
    // this is frame 1.
    const std::int64_t frame = world.framesBegun() + 1;
    // Pauses go out before the delta is chosen, between frames as in the recorded run. Several for
    // one frame are sent in their recorded order.
    for (; nextPause_ < pauses_.size() && pauses_[nextPause_].frame <= frame; ++nextPause_)
        world.sendApplicationPause(pauses_[nextPause_].kind == replay::InputEvent::Kind::Pause);
    const auto& deltas = recording_.deltas;
    // Moves on only when the next delta is asked for. Runs {2, 0.5}, {1, 0.25} give 0.5, 0.5, 0.25
    // over three calls.
    while (deltaRun_ < deltas.size() && usedOfRun_ == deltas[deltaRun_].frames) {
        ++deltaRun_;
        usedOfRun_ = 0;
    }
    if (deltaRun_ == deltas.size()) return liveDelta;  // past the recording: the loop has stopped it
    ++usedOfRun_;
    return deltas[deltaRun_].seconds;
}

int RunReplayer::finish(const std::filesystem::path& dataDir, std::int64_t framesRun, std::ostream& out) const {
    const std::int64_t frames = recording_.frames();
    // A run cut short has not reached the state the end record describes, so comparing them would
    // say nothing.
    if (framesRun < frames) {
        out << "quenvale: the replay stopped at frame " << framesRun << " of " << frames
            << "; the saved record was not compared\n";
        return 1;
    }
    const std::filesystem::path recordFile = dataDir / "store" / std::string(kRecordKey);
    const engine::FileRead left = engine::readWholeFile(recordFile);
    // Compares optionals: two absent records match, but an absent one does not match an empty one.
    if (left.bytes == recording_.endRecord) {
        out << "quenvale: replayed " << frames << " frames: the saved record is the recorded one ("
            << (left.bytes ? std::to_string(left.bytes->size()) + " bytes" : std::string("none saved")) << ")\n";
        return 0;
    }
    const std::string expected = recording_.endRecord.value_or("");
    engine::writeFileAtomically(dataDir, "replay-expected-record", expected);
    std::string how = " differs from the recorded one";
    // The absent cases come first, so the byte comparison runs only when both records exist.
    if (!left.bytes) how = " is missing";
    else if (!recording_.endRecord) how = " was saved, but the recorded run left none";
    else how += " (" + firstDifference(*left.bytes, expected) + ")";
    out << "quenvale: replayed " << frames << " frames, but the saved record " << recordFile.string() << how
        << "; the recorded one is in " << (dataDir / "replay-expected-record").string() << "\n";
    return 1;
}

}  // namespace quenvale
