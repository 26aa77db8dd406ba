/*
 * Turns a Recording into the text of a replay file and back. Writing puts named lines in a fixed
 * order, gives raw byte blocks their length up front, and closes with a checksum over the text
 * before it. Reading checks the magic, the format and the checksum, then passes one BodyReader
 * through the section readers; they share its position, so they must run in the order the sections
 * were written. A problem in the text throws a Refusal, which read() turns into the result's
 * error, so a half-filled recording is not handed out.
 */
#include "main/ReplayFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <utility>

#include "engine/platform/LocalClock.h"
#include "main/CommandLine.h"

namespace quenvale::replay {
namespace {

using Kind = InputEvent::Kind;

// Serves both directions, so a kind's name is the same when written and when read. Each enumerator
// needs a row: without one its events would be written as "?", which the reader refuses.
constexpr std::array<std::pair<Kind, std::string_view>, 11> kKindNames = {{
    {Kind::Press, "press"},
    {Kind::Move, "move"},
    {Kind::Release, "release"},
    {Kind::Cancel, "cancel"},
    {Kind::Pause, "pause"},
    {Kind::Resume, "resume"},
    {Kind::Key, "key"},
    {Kind::Pad, "pad"},
    {Kind::Axis, "axis"},
    {Kind::ReleaseAll, "release-all"},
    {Kind::PointerDevice, "pointer-device"},
}};
// The trailing space is part of the field: the 16 digits start right after these 9 characters.
constexpr std::string_view kChecksumField = "checksum ";
// Stands for an empty zone in the file. isTimeZoneName() refuses this same text, so a real zone
// cannot be mistaken for it.
constexpr std::string_view kUnknownZone = "-";
// Far beyond any real run (about 500 years at 60 frames a second), and far from overflowing.
constexpr std::int64_t kMostFrames = 1'000'000'000'000;

std::string_view kindName(Kind kind) {
    for (const auto& [known, name] : kKindNames)
        if (known == kind) return name;
    return "?";
}

// The match is exact, case included; readEvent() turns an empty result into a refusal.
std::optional<Kind> kindNamed(std::string_view text) {
    for (const auto& [kind, name] : kKindNames)
        if (name == text) return kind;
    return std::nullopt;
}

// Shortest text that reads back as the same float.
std::string exact(float value) {
    char digits[32];
    // to_chars writes no terminating zero, so the string is cut at result.ptr. A delta of 1/60 s
    // becomes "0.016666668", which parses back to the identical bits.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string hex64(std::uint64_t value) {
    // Sixteen digits and the terminating zero. Small values are padded with zeros on the left,
    // because checkedBody() accepts a checksum of exactly 16 lower-case digits.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Writes the head and the length on one line, then the bytes and a line end. Since the length is
// given, the bytes may hold line ends themselves: "a\nb" goes out with length 3 and
// BodyReader::blob() takes it back whole.
void writeBlob(std::string& out, std::string_view head, std::string_view bytes) {
    out.append(head).append(" ").append(std::to_string(bytes.size())).append("\n");
    out.append(bytes).append("\n");
}

// Why the bytes are refused; thrown inside the reader and caught at its top.
struct Refusal {
    // Continues a sentence that begins with the file, as in "the replay X is empty", hence the
    // leading verb in each text.
    std::string why;
};

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x", " 12" and an empty text are refused, as is a value
    // too large for the type. from_chars takes no minus sign for unsigned types, so "-1" is no
    // seed or length.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars also accepts "inf" and "nan", which would otherwise pass as deltas or
        // positions.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

/// Walks the checked body line by line; every problem is a damaged file.
class BodyReader {
public:
    // Keeps only a view: the bytes given to read() must outlive the reader and the views it
    // returns.
    explicit BodyReader(std::string_view body) : body_(body) {}

    std::string_view line() {
        const std::size_t end = body_.find('\n', at_);
        // Thrown before the line number goes up, so the message names the last line that was
        // complete.
        if (end == std::string_view::npos) fail("the file ends inside a line");
        const std::string_view text = body_.substr(at_, end - at_);
        at_ = end + 1;
        ++lineNumber_;
        return text;
    }

    /// The value of a "name value" line.
    std::string_view field(std::string_view name) {
        const std::string_view text = line();
        // The size is compared before the character after the name is looked at, so a line that is
        // just the name is refused without reading past it. The space test keeps a longer word
        // with the same beginning from matching.
        if (!text.starts_with(name) || text.size() <= name.size() || text[name.size()] != ' ')
            fail("expected \"" + std::string(name) + " ...\"");
        return text.substr(name.size() + 1);
    }

    template <typename Number>
    Number number(std::string_view text, std::string_view what) {
        const std::optional<Number> value = parseNumber<Number>(text);
        if (!value) fail(std::string(what) + " is not a number");
        return *value;
    }

    // Nothing is reserved from the count: the loops that use it read at least one line per turn,
    // so an absurdly large one soon fails at the end of the body. Zero is valid and leaves the
    // section empty.
    std::int64_t count(std::string_view name) {
        const auto value = number<std::int64_t>(field(name), name);
        if (value < 0) fail(std::string(name) + " is negative");
        return value;
    }

    /// `size` raw bytes and the line end after them.
    std::string blob(std::string_view sizeText) {
        const auto size = number<std::uint64_t>(sizeText, "a length");
        // The order matters. Once size is known to fit in what remains, the subtraction cannot
        // wrap and at_ + size cannot overflow; the second test leaves room for the line end, so
        // the last index lies inside the body.
        if (size > body_.size() - at_ || body_.size() - at_ - size < 1 || body_[at_ + size] != '\n')
            fail("a value of " + std::to_string(size) + " bytes runs past its end");
        std::string bytes(body_.substr(at_, size));
        at_ += size + 1;
        // Line ends inside the bytes count too, plus the one after them, so later messages still
        // give the line an editor would show. For "a\nb" the number goes up by 2.
        lineNumber_ += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        return bytes;
    }

    bool atEnd() const { return at_ == body_.size(); }

    // Does not return, which lets callers use a value right after the check that would have
    // failed.
    [[noreturn]] void fail(const std::string& problem) const {
        throw Refusal{"is damaged: line " + std::to_string(lineNumber_) + ": " + problem};
    }

private:
    std::string_view body_;
    std::size_t at_ = 0;
    int lineNumber_ = 0;
};

// Cuts at the first space only; further spaces stay in the second part. Without a space the second
// part is empty, which number() then refuses where a value is required.
std::pair<std::string_view, std::string_view> splitOnce(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

// The bytes the checksum covers, once the last line is found to be their checksum.
std::string_view checkedBody(std::string_view bytes) {
    if (bytes.empty() || bytes.back() != '\n') throw Refusal{"is truncated: it does not end with its checksum line"};
    // The search starts before the final line end, so it finds the one that closes the line before
    // the checksum.
    const std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2);
    const std::size_t start = lastStart == std::string_view::npos ? 0 : lastStart + 1;
    const std::string_view last = bytes.substr(start, bytes.size() - 1 - start);
    // The start is capped at the line's length because substr throws when it begins past the end.
    // A short last line thus gives no digits and is refused as truncated.
    const std::string_view digits = last.substr(std::min(last.size(), kChecksumField.size()));
    const bool hex = digits.size() == 16 && std::all_of(digits.begin(), digits.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    if (!last.starts_with(kChecksumField) || !hex) throw Refusal{"is truncated: it does not end with its checksum line"};
    const std::string_view body = bytes.substr(0, start);
    // Compared as text, which is why upper-case digits are turned away above. The hash covers
    // everything up to and including the line end before the checksum line, just as write()
    // computes it.
    if (hex64(checksum(body)) != digits) throw Refusal{"is damaged: its checksum does not match its contents"};
    return body;
}

// Read before the checksum: another format may check itself otherwise.
void checkFormat(std::string_view bytes) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) throw Refusal{"is truncated: it ends inside its first line"};
    // Relies on read() having matched the magic and its space, so the first line end cannot come
    // earlier than the version. In "QUENVALE-REPLAY 1" the line end is at 17 and the version is
    // the 1 character from 16.
    const std::string_view version = bytes.substr(kMagic.size() + 1, end - kMagic.size() - 1);
    const std::optional<int> format = parseNumber<int>(version);
    if (!format) throw Refusal{"is damaged: line 1: the format version is not a number"};
    if (*format != kFormatVersion)
        throw Refusal{"was written in replay format " + std::string(version) + "; this build reads format " +
                      std::to_string(kFormatVersion)};
}

bool isPrintableWord(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Another game version ends the reading, while other content only sets a flag and reading goes on.
// The versions are checked to be printable words before they appear in a message.
void readBuild(BodyReader& in, const Build& running, ReadResult& result, Recording& r) {
    const auto version = [&in](std::string_view name) {
        std::string word(in.field(name));
        if (!isPrintableWord(word)) in.fail("a version is not one printable word");
        return word;
    };
    r.build.gameVersion = version("game");
    r.build.contentVersion = version("content");
    if (r.build.gameVersion != running.gameVersion)
        throw Refusal{"was recorded by Quenvale " + r.build.gameVersion + "; this is Quenvale " + running.gameVersion +
                      " (a replay plays back only in the version that made it)"};
    result.otherContent = r.build.contentVersion != running.contentVersion;
}

void readSetup(BodyReader& in, Recording& r) {
    r.seed = in.number<std::uint64_t>(in.field("seed"), "the seed");
    r.clockStartTicks = in.number<std::int64_t>(in.field("clock"), "the clock");
    if (r.clockStartTicks < engine::kMinTicks || r.clockStartTicks > engine::kMaxTicks) in.fail("the clock is off the calendar");
    const std::string_view zone = in.field("zone");
    // The "-" is let through first, since isTimeZoneName() would refuse it, and becomes an empty
    // zone in the recording.
    if (zone != kUnknownZone && !isTimeZoneName(zone)) in.fail("the time zone is not a zone name");
    r.timeZone = zone == kUnknownZone ? std::string() : std::string(zone);
    const std::string_view size = in.field("size");
    // Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" leaves "1280x2" as
    // the height, which is not a number.
    const std::size_t x = size.find('x');
    if (x == std::string_view::npos) in.fail("the size is not WIDTHxHEIGHT");
    r.width = in.number<int>(size.substr(0, x), "the width");
    r.height = in.number<int>(size.substr(x + 1), "the height");
    const auto inRange = [](int side) { return side >= cli::kMinScreenSide && side <= cli::kMaxScreenSide; };
    if (!inRange(r.width) || !inRange(r.height)) in.fail("the size is out of range");
    const std::optional<sdk::adnetwork::FillMode> ads = sdk::adnetwork::parseFillMode(in.field("ads"));
    if (!ads) in.fail("the ad mode is not one of fill, none, fail, slow");
    r.ads = *ads;
}

void readStore(BodyReader& in, Recording& r) {
    std::set<std::string> names;
    for (std::int64_t i = 0, files = in.count("store"); i < files; ++i) {
        // A line such as "file abc 3" is followed by 3 raw bytes. The cut at the first space is
        // unambiguous because a valid store name holds no space.
        const auto [name, size] = splitOnce(in.field("file"));
        if (!isStoreFileName(name)) in.fail("a store file's name is not a stored key's");
        if (!names.insert(std::string(name)).second) in.fail("a store file is listed twice");
        r.startStore.push_back({std::string(name), in.blob(size)});
    }
}

void readDeltas(BodyReader& in, Recording& r) {
    std::int64_t total = 0;
    for (std::int64_t i = 0, runs = in.count("deltas"); i < runs; ++i) {
        const auto [count, seconds] = splitOnce(in.line());
        const DeltaRun run{in.number<std::int64_t>(count, "a frame count"), in.number<float>(seconds, "a delta")};
        // Compares with the room left instead of adding first, so the sum cannot overflow: with 10
        // frames of room, a run of 20 is refused. This also bounds what Recording::frames() adds
        // up later.
        if (run.frames < 1 || run.frames > kMostFrames - total) in.fail("a frame count is out of range");
        if (run.seconds < 0.0f) in.fail("a delta is negative");
        total += run.frames;
        r.deltas.push_back(run);
    }
}

bool hasCode(Kind kind) { return kind == Kind::Key || kind == Kind::Pad || kind == Kind::Axis; }

// Reads "12 press 100.5 200" as frame, kind and two values. A missing second value arrives as
// empty text and a third one stays attached to the second; neither parses as a number, so both are
// refused.
InputEvent readEvent(BodyReader& in, std::string_view text) {
    const auto [frame, rest] = splitOnce(text);
    const auto [kindText, values] = splitOnce(rest);
    const std::optional<Kind> kind = kindNamed(kindText);
    if (!kind) in.fail("an event's kind is not one this build knows");
    InputEvent event{in.number<std::int64_t>(frame, "an event's frame"), *kind};
    const auto [first, second] = splitOnce(values);
    if (event.isPointer()) {
        event.x = in.number<float>(first, "an event's x");
        event.y = in.number<float>(second, "an event's y");
    } else if (hasCode(event.kind)) {
        event.code = in.number<int>(first, "an event's code");
        event.value = in.number<float>(second, "an event's value");
        if (event.code < 0 || event.code > 255) in.fail("an event's code is out of range");
    } else if (!values.empty()) {
        in.fail("an event of its kind has values");
    }
    return event;
}

void readEvents(BodyReader& in, Recording& r) {
    // The deltas must have been read by now, as they define the run's length.
    const std::int64_t frames = r.frames();
    std::int64_t last = 1;
    for (std::int64_t i = 0, events = in.count("events"); i < events; ++i) {
        const InputEvent event = readEvent(in, in.line());
        // Several events may share a frame, but the frame may not go back. Starting from 1 also
        // refuses frame 0 and negative ones.
        if (event.frame < last || event.frame > frames) in.fail("an event's frame is out of order or past the run");
        last = event.frame;
        r.events.push_back(event);
    }
}

void readEnd(BodyReader& in, Recording& r) {
    const std::string_view end = in.field("end");
    // "end none" leaves the record unset, whereas "end 0" is a record that exists with no bytes.
    // The replay's comparison treats the two as different.
    if (end != "none") r.endRecord = in.blob(end);
    if (!in.atEnd()) in.fail("more follows the end record");
}

}  // namespace

std::int64_t Recording::frames() const {
    std::int64_t total = 0;
    for (const DeltaRun& run : deltas) total += run.frames;
    return total;
}

std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended and
    // change the upper bits, giving another checksum than on a platform with unsigned char.
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

bool isStoreFileName(std::string_view name) {
    // The alphabet below allows dots but no separator, so these two are the only directory names
    // left to exclude.
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-' || c == '%';
    });
}

bool isTimeZoneName(std::string_view zone) {
    if (zone.empty() || zone == kUnknownZone || zone.find("..") != std::string_view::npos) return false;
    return std::all_of(zone.begin(), zone.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("/_+-.:,").find(c) != std::string_view::npos;
    });
}

std::string write(const Recording& r) {
    std::string out = std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
    out += "game " + r.build.gameVersion + "\n";
    out += "content " + r.build.contentVersion + "\n";
    out += "seed " + std::to_string(r.seed) + "\n";
    out += "clock " + std::to_string(r.clockStartTicks) + "\n";
    out += "zone " + (r.timeZone.empty() ? std::string(kUnknownZone) : r.timeZone) + "\n";
    out += "size " + std::to_string(r.width) + "x" + std::to_string(r.height) + "\n";
    out += "ads " + std::string(sdk::adnetwork::fillModeName(r.ads)) + "\n";
    out += "store " + std::to_string(r.startStore.size()) + "\n";
    for (const StoredFile& file : r.startStore) writeBlob(out, "file " + file.name, file.bytes);
    out += "deltas " + std::to_string(r.deltas.size()) + "\n";
    for (const DeltaRun& run : r.deltas) out += std::to_string(run.frames) + " " + exact(run.seconds) + "\n";
    out += "events " + std::to_string(r.events.size()) + "\n";
    for (const InputEvent& e : r.events) {
        out += std::to_string(e.frame) + " " + std::string(kindName(e.kind));
        if (e.isPointer()) out += " " + exact(e.x) + " " + exact(e.y);
        if (hasCode(e.kind)) out += " " + std::to_string(e.code) + " " + exact(e.value);
        out += "\n";
    }
    if (r.endRecord) {
        writeBlob(out, "end", *r.endRecord);
    } else {
        out += "end none\n";
    }
    // The right-hand side is computed before it is appended, so the hash does not include the
    // checksum line itself.
    out += std::string(kChecksumField) + hex64(checksum(out)) + "\n";
    return out;
}

ReadResult read(std::string_view bytes, const Build& running) {
    ReadResult result;
    if (bytes.empty()) {
        result.error = "is empty";
        return result;
    }
    // checkFormat() counts on this exact beginning, space included, when it cuts out the version.
    if (!bytes.starts_with(std::string(kMagic) + " ")) {
        result.error = "is not a Quenvale replay (it does not begin with " + std::string(kMagic) + ")";
        return result;
    }
    try {
        checkFormat(bytes);
        BodyReader in(checkedBody(bytes));
        Recording r;
        in.line();  // the format, read above
        readBuild(in, running, result, r);
        readSetup(in, r);
        readStore(in, r);
        readDeltas(in, r);
        readEvents(in, r);
        readEnd(in, r);
        // Set only after every section has been read; until then the recording is a local that a
        // refusal discards.
        result.recording = std::move(r);
    } catch (const Refusal& refusal) {
        result.error = refusal.why;
        // readBuild() may have set this before a later section failed; it has meaning only for a
        // recording that was read.
        result.otherContent = false;
    }
    return result;
}

}  // namespace quenvale::replay
