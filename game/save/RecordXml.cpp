#include "game/save/RecordXml.h"

#include <cstring>
#include <pugixml.hpp>
#include <span>
#include <vector>

#include "game/save/XmlValueForms.h"

namespace quenvale {
namespace {

constexpr const char* kRootName = "DataGame";
constexpr const char* kCannonItemName = "CannonStatus";
constexpr const char* kBoolItemName = "boolean";
constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr size_t kLongestQuotedValue = 40;

using Problem = std::string;  // empty when the element was read

template <typename Record>
struct FieldForm {
    const char* name;
    void (*write)(pugi::xml_node element, const Record& record);
    Problem (*read)(pugi::xml_node element, Record& record);
};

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
    std::string shown(text.substr(0, kLongestQuotedValue));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return "\"" + shown + (text.size() > kLongestQuotedValue ? "...\"" : "\"");
}

std::string tag(pugi::xml_node element) { return "<" + std::string(element.name()) + ">"; }

Problem inside(pugi::xml_node element, const Problem& problem) { return "in " + tag(element) + ", " + problem; }

// Names with a prefix, or under a default namespace, are some other vocabulary's elements.
bool hasNoNamespace(pugi::xml_node element) {
    if (std::strchr(element.name(), ':') != nullptr) return false;
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (const pugi::xml_attribute declared = node.attribute("xmlns")) return *declared.value() == '\0';
    }
    return true;
}

bool isItem(pugi::xml_node node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0 && hasNoNamespace(node);
}

// The element's text and CDATA, comments left out; nullopt when it holds elements.
std::optional<std::string> simpleContent(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) return std::nullopt;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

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
Problem readValue(pugi::xml_node element, Value& target) {
    const std::optional<std::string> text = simpleContent(element);
    if (!text) return tag(element) + " holds elements, not " + ValueForm<Value>::kind;
    const std::optional<Value> value = ValueForm<Value>::parse(*text);
    if (!value) return tag(element) + " holds " + quoted(*text) + ", not " + ValueForm<Value>::kind;
    target = *value;
    return {};
}

template <typename Record>
void writeFields(pugi::xml_node parent, const Record& record, std::span<const FieldForm<Record>> fields) {
    for (const FieldForm<Record>& field : fields) field.write(parent.append_child(field.name), record);
}

// The first element of each field counts; later repeats are skipped like unknown elements.
template <typename Record>
Problem readFields(pugi::xml_node parent, Record& record, std::span<const FieldForm<Record>> fields) {
    std::vector<bool> seen(fields.size(), false);
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element || !hasNoNamespace(child)) continue;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (seen[i] || std::strcmp(child.name(), fields[i].name) != 0) continue;
            seen[i] = true;
            if (Problem problem = fields[i].read(child, record); !problem.empty()) return problem;
            break;
        }
    }
    return {};
}

template <auto Member>
constexpr FieldForm<RecordOf<Member>> valueField(const char* name) {
    using Record = RecordOf<Member>;
    return {name,
            [](pugi::xml_node element, const Record& record) {
                element.text().set(XmlValueForms::Format(record.*Member).c_str());
            },
            [](pugi::xml_node element, Record& record) { return readValue(element, record.*Member); }};
}

void writeBoolItems(pugi::xml_node element, const std::vector<bool>& items) {
    for (const bool item : items) element.append_child(kBoolItemName).text().set(XmlValueForms::Format(item).c_str());
}

Problem appendBoolItems(pugi::xml_node element, std::vector<bool>& items) {
    for (pugi::xml_node child : element.children()) {
        if (!isItem(child, kBoolItemName)) continue;
        bool item = false;
        if (Problem problem = readValue(child, item); !problem.empty()) return inside(element, problem);
        items.push_back(item);
    }
    return {};
}

// A list keeps what it holds and gains the document's items.
template <auto Member>
constexpr FieldForm<DataGame> boolListField(const char* name) {
    return {name, [](pugi::xml_node element, const DataGame& record) { writeBoolItems(element, record.*Member); },
            [](pugi::xml_node element, DataGame& record) { return appendBoolItems(element, record.*Member); }};
}

// An array is replaced by one holding exactly the document's items.
template <auto Member>
constexpr FieldForm<DataGame> boolArrayField(const char* name) {
    return {name, [](pugi::xml_node element, const DataGame& record) { writeBoolItems(element, record.*Member); },
            [](pugi::xml_node element, DataGame& record) {
                std::vector<bool> items;
                Problem problem = appendBoolItems(element, items);
                if (problem.empty()) record.*Member = std::move(items);
                return problem;
            }};
}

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

Problem readCannons(pugi::xml_node element, DataGame& record) {
    std::vector<CannonStatus> cannons;
    for (pugi::xml_node child : element.children()) {
        if (!isItem(child, kCannonItemName)) continue;
        CannonStatus cannon;
        if (Problem problem = readFields<CannonStatus>(child, cannon, kCannonFields); !problem.empty()) {
            return inside(element, "item " + std::to_string(cannons.size()) + ": " + problem);
        }
        cannons.push_back(cannon);
    }
    record.CannonStatuses = std::move(cannons);
    return {};
}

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

class TextWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

RecordReadResult notARecord(Problem problem) { return {std::nullopt, std::move(problem)}; }

size_t topLevelElementCount(const pugi::xml_document& document) {
    size_t count = 0;
    for (pugi::xml_node node : document.children()) count += node.type() == pugi::node_element ? 1 : 0;
    return count;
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
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    if (!writer.text.empty() && writer.text.back() == '\n') writer.text.pop_back();
    return std::move(writer.text);
}

RecordReadResult RecordXml::Read(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return notARecord("not well-formed XML (" + std::string(parsed.description()) + " at byte " +
                          std::to_string(parsed.offset) + ")");
    }
    if (topLevelElementCount(document) != 1) return notARecord("more than one top-level element");
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), kRootName) != 0) {
        return notARecord("the top element is " + quoted(root.name()) + ", not \"" + kRootName + "\"");
    }
    if (!hasNoNamespace(root)) return notARecord("the top element " + tag(root) + " is in a namespace");
    DataGame record;
    if (Problem problem = readFields<DataGame>(root, record, kRecordFields); !problem.empty()) {
        return notARecord(std::move(problem));
    }
    return {std::move(record), {}};
}

}  // namespace quenvale
