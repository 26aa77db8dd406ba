/*
 * Turns a DataGame into XML text and back, driven by two field tables that give an element name, a
 * writer and a reader per field. Writing walks the tables in order; reading walks the document's
 * elements and looks each one up by name, so document order does not matter. A strict read and a
 * salvage share the same readers: these record problems in a Reading and carry on, and the entry
 * point then decides whether a problem rejects the document or is just reported. Salvage falls
 * back to the tolerant parse when pugixml refuses the text, and fills Reading's untrusted set and
 * root before reading any field.
 */
#include "game/save/RecordXml.h"

#include <cstring>
#include <pugixml.hpp>
#include <set>
#include <span>
#include <vector>

#include "game/save/TolerantXml.h"
#include "game/save/XmlValueForms.h"

namespace quenvale {
namespace {

constexpr const char* kRootName = "DataGame";
constexpr const char* kCannonItemName = "CannonStatus";
constexpr const char* kBoolItemName = "boolean";
constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr size_t kLongestQuotedValue = 40;

using Problem = std::string;

// One reading of a document: what went wrong, how many values were read, which elements the
// text cut short. A strict read stops being a record at the first problem; a salvage goes on.
struct Reading {
    // In document order, so a strict read can report the first one as its reason.
    std::vector<Problem> problems;
    int kept = 0;
    // Handles into the document being read, so they mean something only while that document is
    // alive and has not been reset.
    std::set<pugi::xml_node> untrusted;
    // Set only by a salvage. While it is null, hasNoNamespace walks up through the real root too,
    // so a strict read takes the root's own xmlns into account.
    pugi::xml_node root;
    // Set around the fields of one cannon and empty otherwise; valueField puts it in front of the
    // problem text.
    std::string place;  // the list item being read, for the log

    void fail(Problem problem) { problems.push_back(std::move(problem)); }
    bool cutShort(pugi::xml_node element) const { return untrusted.contains(element); }
};

// One row of a field table. The readers and writers are plain function pointers, which lets the
// tables be constexpr; lambdas used here must therefore capture nothing.
template <typename Record>
struct FieldForm {
    const char* name;
    void (*write)(pugi::xml_node element, const Record& record);
    // A value that cannot be read takes its value in `initial`.
    void (*read)(pugi::xml_node element, Record& record, const Record& initial, Reading& reading);
};

// Recovers the owning struct from a member pointer, so a table row can name just the member: for
// &CannonStatus::NumTry, RecordOf gives CannonStatus.
template <typename>
struct MemberPointer;
template <typename Owner, typename Value>
struct MemberPointer<Value Owner::*> {
    using Record = Owner;
};
template <auto Member>
using RecordOf = typename MemberPointer<decltype(Member)>::Record;

// A value of the document in a log line: short, on one line.
std::string quoted(std::string_view text) {
    // The limit counts bytes: a value of 45 bytes shows its first 40 followed by three dots, one
    // of exactly 40 is shown whole.
    std::string shown(text.substr(0, kLongestQuotedValue));
    for (char& c : shown) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative, compare
        // below 0x20 and turn every non-ASCII letter into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return "\"" + shown + (text.size() > kLongestQuotedValue ? "...\"" : "\"");
}

std::string tag(pugi::xml_node element) { return "<" + std::string(element.name()) + ">"; }

// Names with a prefix, or under a default namespace, are some other vocabulary's elements. The
// root's own declarations do not count when the root itself is being salvaged.
bool hasNoNamespace(pugi::xml_node element, pugi::xml_node ignoredRoot = {}) {
    if (std::strchr(element.name(), ':') != nullptr) return false;
    // The nearest xmlns on the way up decides, as XML scoping requires. An element with xmlns=""
    // counts as having no namespace even inside a parent that declares one. The walk stops before
    // ignoredRoot, so a salvaged root's declaration does not disqualify its children.
    for (pugi::xml_node node = element; node && node != ignoredRoot; node = node.parent()) {
        if (const pugi::xml_attribute declared = node.attribute("xmlns")) return *declared.value() == '\0';
    }
    return true;
}

bool isItem(pugi::xml_node node, const char* name, const Reading& reading) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0 &&
           hasNoNamespace(node, reading.root);
}

// The element's text and CDATA, comments left out; nullopt when it holds elements.
std::optional<std::string> simpleContent(pugi::xml_node element) {
    // Pieces are joined, so 1<!-- x -->2 reads as "12". An element with no text gives an empty
    // string rather than nullopt, and the value parser then decides whether that is acceptable.
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) return std::nullopt;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Ties a field's C++ type to its parser and to the wording used in problems. A field of a new type
// needs a specialization here, or valueField will not compile for it.
template <typename Value>
struct ValueForm;
template <>
struct ValueForm<bool> {
    static constexpr const char* kind = "true or false";
    static std::optional<bool> parse(std::string_view text) { return XmlValueForms::ParseBool(text); }
};
template <>
struct ValueForm<int32_t> {
    static constexpr const char* kind = "a 32-bit integer";
    static std::optional<int32_t> parse(std::string_view text) { return XmlValueForms::ParseInt32(text); }
};
template <>
struct ValueForm<int64_t> {
    static constexpr const char* kind = "a 64-bit integer";
    static std::optional<int64_t> parse(std::string_view text) { return XmlValueForms::ParseInt64(text); }
};
template <>
struct ValueForm<float> {
    static constexpr const char* kind = "a 32-bit float";
    static std::optional<float> parse(std::string_view text) { return XmlValueForms::ParseFloat(text); }
};
template <>
struct ValueForm<DateTime> {
    static constexpr const char* kind = "a date and time";
    static std::optional<DateTime> parse(std::string_view text) { return XmlValueForms::ParseDateTime(text); }
};

template <typename Value>
Problem valueProblem(pugi::xml_node element, const Reading& reading) {
    // Checked before the text is parsed, because a shortened value can still look valid: 12345 cut
    // after two digits would read as 12.
    if (reading.cutShort(element)) return tag(element) + " is cut short";
    const std::optional<std::string> text = simpleContent(element);
    if (!text) return tag(element) + " holds elements, not " + ValueForm<Value>::kind;
    if (!ValueForm<Value>::parse(*text)) return tag(element) + " holds " + quoted(*text) + ", not " + ValueForm<Value>::kind;
    return {};
}

// Sets target from the element, or to `initial` (with the problem noted) when it cannot be read.
template <typename Value>
void readValue(pugi::xml_node element, Value& target, const Value& initial, Reading& reading, const std::string& where) {
    if (Problem problem = valueProblem<Value>(element, reading); !problem.empty()) {
        reading.fail(where + problem);
        target = initial;
        return;
    }
    // Both optionals hold a value here, since valueProblem has just run the same two steps on this
    // element and found no problem.
    target = *ValueForm<Value>::parse(*simpleContent(element));
    ++reading.kept;
}

template <typename Record>
void writeFields(pugi::xml_node parent, const Record& record, std::span<const FieldForm<Record>> fields) {
    for (const FieldForm<Record>& field : fields) field.write(parent.append_child(field.name), record);
}

// The first element of each field counts; later repeats are skipped like unknown elements.
template <typename Record>
void readFields(pugi::xml_node parent, Record& record, const Record& initial, std::span<const FieldForm<Record>> fields,
                Reading& reading) {
    // One flag per table row, so a repeated element finds its row already used and falls through
    // without a match.
    std::vector<bool> seen(fields.size(), false);
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element || !hasNoNamespace(child, reading.root)) continue;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (seen[i] || std::strcmp(child.name(), fields[i].name) != 0) continue;
            // Marked before the value is read: if the first occurrence is unreadable the field
            // takes its initial value, and a readable repeat further on does not replace it.
            seen[i] = true;
            fields[i].read(child, record, initial, reading);
            break;
        }
    }
}

// Builds the table row for a field holding a single value. The member is a template argument, not
// a captured variable, so both lambdas convert to function pointers.
template <auto Member>
constexpr FieldForm<RecordOf<Member>> valueField(const char* name) {
    using Record = RecordOf<Member>;
    return {name,
            [](pugi::xml_node element, const Record& record) {
                element.text().set(XmlValueForms::Format(record.*Member).c_str());
            },
            [](pugi::xml_node element, Record& record, const Record& initial, Reading& reading) {
                readValue(element, record.*Member, initial.*Member, reading, reading.place);
            }};
}

void writeBoolItems(pugi::xml_node element, const std::vector<bool>& items) {
    for (const bool item : items) element.append_child(kBoolItemName).text().set(XmlValueForms::Format(item).c_str());
}

// An item that cannot be read keeps its place as false, so later items keep their meaning.
void appendBoolItems(pugi::xml_node element, std::vector<bool>& items, Reading& reading) {
    for (pugi::xml_node child : element.children()) {
        if (!isItem(child, kBoolItemName, reading)) continue;
        bool item = false;
        // The item number is its position in the resulting list, counted from 0. For a list that
        // already held two entries, the document's first item is reported as item 2.
        readValue(child, item, false, reading, "in " + tag(element) + " item " + std::to_string(items.size()) + ", ");
        items.push_back(item);
    }
}

// A list keeps what it holds and gains the document's items.
template <auto Member>
constexpr FieldForm<DataGame> boolListField(const char* name) {
    return {name, [](pugi::xml_node element, const DataGame& record) { writeBoolItems(element, record.*Member); },
            [](pugi::xml_node element, DataGame& record, const DataGame&, Reading& reading) {
                appendBoolItems(element, record.*Member, reading);
            }};
}

// An array is replaced by one holding exactly the document's items.
template <auto Member>
constexpr FieldForm<DataGame> boolArrayField(const char* name) {
    return {name, [](pugi::xml_node element, const DataGame& record) { writeBoolItems(element, record.*Member); },
            [](pugi::xml_node element, DataGame& record, const DataGame&, Reading& reading) {
                // Collected aside and then moved in, so the initial items do not survive. An empty
                // element gives an empty array, while an absent one never gets here and leaves the
                // initial array in place.
                std::vector<bool> items;
                appendBoolItems(element, items, reading);
                record.*Member = std::move(items);
            }};
}

// The names are the stored element names. Renaming one makes the reader skip that value in
// documents already saved. A row added here also changes ValueCount and isLeafName, which both use
// this table.
constexpr FieldForm<CannonStatus> kCannonFields[] = {
    valueField<&CannonStatus::IsOpen>("IsOpen"),
    valueField<&CannonStatus::NumTry>("NumTry"),
    valueField<&CannonStatus::Id>("Id"),
};

void writeCannons(pugi::xml_node element, const DataGame& record) {
    for (const CannonStatus& cannon : record.CannonStatuses) {
        writeFields<CannonStatus>(element.append_child(kCannonItemName), cannon, kCannonFields);
    }
}

// What a fresh record holds for the cannon at `index`.
CannonStatus initialCannon(size_t index, const DataGame& initial) {
    if (index < initial.CannonStatuses.size()) return initial.CannonStatuses[index];
    // Past the end of the fresh list the cannon is closed, untried and numbered by its position,
    // so index 7 gets Id 7.
    return CannonStatus{.IsOpen = false, .NumTry = 0, .Id = static_cast<int32_t>(index)};
}

// A value of an item that cannot be read takes that cannon's value in a fresh record; a list the
// text cut short goes on with the fresh record's cannons.
void readCannons(pugi::xml_node element, DataGame& record, const DataGame& initial, Reading& reading) {
    std::vector<CannonStatus> cannons;
    for (pugi::xml_node child : element.children()) {
        if (!isItem(child, kCannonItemName, reading)) continue;
        // Fields an item cut short never reached are not missing: they take the fresh cannon's.
        CannonStatus cannon = reading.cutShort(child) ? initialCannon(cannons.size(), initial) : CannonStatus{};
        // The position is taken before the push, so it matches the index given to initialCannon
        // for the same cannon.
        reading.place = "in " + tag(element) + " item " + std::to_string(cannons.size()) + ", ";
        readFields<CannonStatus>(child, cannon, initialCannon(cannons.size(), initial), kCannonFields, reading);
        // Cleared so that fields of the record read after this list are not reported as belonging
        // to a cannon.
        reading.place.clear();
        cannons.push_back(cannon);
    }
    // With five cannons in a fresh record and a text that ends after two items, the loop adds the
    // fresh cannons 2, 3 and 4. If the document already gave five or more, it adds nothing.
    if (reading.cutShort(element)) {
        for (size_t i = cannons.size(); i < initial.CannonStatuses.size(); ++i) cannons.push_back(initial.CannonStatuses[i]);
    }
    record.CannonStatuses = std::move(cannons);
}

// The order here is the order of elements in the written document; reading goes by name. The names
// are part of the saved format, spelling included, so a changed string would leave the old stored
// value unread and the field at its initial value.
constexpr FieldForm<DataGame> kRecordFields[] = {
    valueField<&DataGame::CurrenCanon>("CurrenCanon"),
    valueField<&DataGame::IsMusic>("IsMusic"),
    valueField<&DataGame::IsSound>("IsSound"),
    valueField<&DataGame::IsVibrate>("IsVibrate"),
    valueField<&DataGame::FirstDie>("FirstDie"),
    valueField<&DataGame::FirstChangeMode>("FirstChangeMode"),
    valueField<&DataGame::RateUs>("RateUs"),
    valueField<&DataGame::IsLoginGG>("IsLoginGG"),
    {"CannonStatuses", &writeCannons, &readCannons},
    valueField<&DataGame::Coin>("Coin"),
    valueField<&DataGame::CoinUpgradeSpeed>("CoinUpgradeSpeed"),
    valueField<&DataGame::CoinUpgradePower>("CoinUpgradePower"),
    valueField<&DataGame::FirstOpen>("FirstOpen"),
    boolListField<&DataGame::DailyRewardStatus>("DailyRewardStatus"),
    valueField<&DataGame::LastDay>("LastDay"),
    valueField<&DataGame::LastOnlineTime>("LastOnlineTime"),
    valueField<&DataGame::DailyRewardCycleCount>("DailyRewardCycleCount"),
    valueField<&DataGame::DailyRewardLastTime>("DailyRewardLastTime"),
    valueField<&DataGame::NumLose>("NumLose"),
    valueField<&DataGame::NumBallShoot>("NumBallShoot"),
    valueField<&DataGame::NumUpgradeSpeed>("NumUpgradeSpeed"),
    valueField<&DataGame::NumBossKill>("NumBossKill"),
    valueField<&DataGame::NumPlay>("NumPlay"),
    boolArrayField<&DataGame::DoneMi>("DoneMi"),
    valueField<&DataGame::DoneMi2>("DoneMi2"),
    valueField<&DataGame::DoneMi4>("DoneMi4"),
    valueField<&DataGame::HighScore>("HighScore"),
    valueField<&DataGame::HighPercent>("HighPercent"),
    valueField<&DataGame::CurrentLevel>("CurrentLevel"),
    valueField<&DataGame::FirePower>("FirePower"),
    valueField<&DataGame::FireSpeed>("FireSpeed"),
    valueField<&DataGame::NumOfViewdDailyRewardAd>("NumOfViewdDailyRewardAd"),
    valueField<&DataGame::LastTimeViewdDailyRewardAd>("LastTimeViewdDailyRewardAd"),
};

// Must equal the number of table rows that hold items rather than one value. ValueCount subtracts
// it, and isLeafName names the same three, so a new list field has to be added in both places.
constexpr size_t kListFieldCount = 3;  // CannonStatuses, DailyRewardStatus, DoneMi

// Elements that hold a value and never other elements.
bool isLeafName(std::string_view name) {
    // The tolerant parse closes an open leaf as soon as another start tag appears. A list name
    // reported as a leaf would therefore be closed at its first item, and the items would land
    // outside the list.
    if (name == kBoolItemName) return true;
    for (const auto& field : kCannonFields)
        if (name == field.name) return true;
    for (const auto& field : kRecordFields) {
        if (name == field.name) return name != "CannonStatuses" && name != "DailyRewardStatus" && name != "DoneMi";
    }
    return false;
}

class TextWriter : public pugi::xml_writer {
public:
    // pugixml may deliver the output in several chunks, so each one is appended.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

RecordReadResult notARecord(Problem problem) { return {std::nullopt, std::move(problem)}; }

std::vector<pugi::xml_node> topLevelElements(const pugi::xml_document& document) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_element) elements.push_back(node);
    return elements;
}

// Why the document's top is not the record's root; empty when it is.
Problem rootProblem(const pugi::xml_document& document) {
    // A successful pugixml parse guarantees at least one element, so any count other than one
    // means several.
    if (topLevelElements(document).size() != 1) return "more than one top-level element";
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), kRootName) != 0) {
        return "the top element is " + quoted(root.name()) + ", not \"" + kRootName + "\"";
    }
    // Declarations such as xmlns:xsi, which Write puts on the root, do not count: the check looks
    // for an attribute named exactly xmlns.
    if (!hasNoNamespace(root)) return "the top element " + tag(root) + " is in a namespace";
    return {};
}

// The element a damaged document most likely holds the record in: the first <DataGame>, else the
// first top-level element.
pugi::xml_node salvageRoot(const pugi::xml_document& document) {
    const std::vector<pugi::xml_node> elements = topLevelElements(document);
    for (pugi::xml_node element : elements)
        if (std::strcmp(element.name(), kRootName) == 0) return element;
    return elements.empty() ? pugi::xml_node{} : elements.front();
}

pugi::xml_parse_result parse(std::string_view text, pugi::xml_document& document) {
    // load_buffer parses a private copy, so the tree does not depend on the caller's text staying
    // alive. Naming the encoding turns off pugixml's detection.
    return document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

std::string parseProblem(const pugi::xml_parse_result& parsed) {
    return "not well-formed XML (" + std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset) +
           ")";
}

}  // namespace

std::string RecordXml::Write(const DataGame& record) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute("xmlns:xsi") = kSchemaInstanceNamespace;
    root.append_attribute("xmlns:xsd") = kSchemaNamespace;
    writeFields<DataGame>(root, record, kRecordFields);

    TextWriter writer;
    // The declaration in the output is the node appended above; the flag just keeps pugixml from
    // adding a default one of its own.
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    if (!writer.text.empty() && writer.text.back() == '\n') writer.text.pop_back();
    // The text is a member of a local object, so without the explicit move the return would copy
    // it.
    return std::move(writer.text);
}

RecordReadResult RecordXml::Read(std::string_view text) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = parse(text, document); !parsed) return notARecord(parseProblem(parsed));
    if (Problem problem = rootProblem(document); !problem.empty()) return notARecord(std::move(problem));
    Reading reading;
    DataGame record;
    // The record starts out fresh and reading only overwrites fields that are found, which is how
    // missing elements keep their initial value.
    readFields<DataGame>(document.document_element(), record, DataGame{}, kRecordFields, reading);
    // All fields are read even after a failure, but one problem is enough to drop the whole
    // record, and just the first is reported.
    if (!reading.problems.empty()) return notARecord(std::move(reading.problems.front()));
    return {std::move(record), {}};
}

RecordSalvage RecordXml::Salvage(std::string_view text) {
    RecordSalvage salvage;
    pugi::xml_document document;
    Reading reading;
    if (const pugi::xml_parse_result parsed = parse(text, document); !parsed) {
        salvage.Problems.push_back(parseProblem(parsed));
        // A failed load can leave part of a tree behind. It is cleared so that the tolerant parse,
        // which starts again from the original text, does not append to it.
        document.reset();
        reading.untrusted = TolerantXml::Parse(text, document, &isLeafName);
    } else if (Problem problem = rootProblem(document); !problem.empty()) {
        // The text is well formed here, so its tree is kept and read as it stands; nothing is
        // marked as cut short.
        salvage.Problems.push_back(std::move(problem));
    }
    // Must be set before readFields, whose namespace checks stop at this node.
    reading.root = salvageRoot(document);
    if (!reading.root) {
        salvage.Problems.push_back("no element holds a record");
        return salvage;
    }
    readFields<DataGame>(reading.root, salvage.Record, DataGame{}, kRecordFields, reading);
    salvage.KeptValues = reading.kept;
    // Problems of the document as a whole come first, then those of single values in the order
    // they were met.
    for (Problem& problem : reading.problems) salvage.Problems.push_back(std::move(problem));
    return salvage;
}

int RecordXml::ValueCount(const DataGame& record) {
    const size_t single = std::size(kRecordFields) - kListFieldCount;
    // With five cannons, four DoneMi items and seven DailyRewardStatus items, the 33 table rows
    // give 30 single values, and 30 + 15 + 4 + 7 makes 56.
    const size_t items = record.CannonStatuses.size() * std::size(kCannonFields) + record.DoneMi.size() +
                         record.DailyRewardStatus.size();
    return static_cast<int>(single + items);
}

}  // namespace quenvale
