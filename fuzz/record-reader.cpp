// Feeds arbitrary bytes to the saved record's reader and its salvage, as a damaged or hand-edited
// record file would. Whatever either makes of a document must write out and read back to the same
// document; salvage must agree with the reader on every document the reader takes, and count no
// more values kept than the record holds. Each value form that accepts the bytes must read its own
// written form back to the same value.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/save/RecordXml.h"
#include "game/save/XmlValueForms.h"

using quenvale::DateTime;
using quenvale::RecordReadResult;
using quenvale::RecordSalvage;
using quenvale::RecordXml;
using quenvale::XmlValueForms;

namespace {

// Values are short; longer inputs are documents and only slow the value forms down.
constexpr size_t kLongestValue = 64;

bool sameFloat(float a, float b) { return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

template <typename Value, typename Parse, typename Same>
void checkValueForm(std::string_view text, Parse parse, Same same, std::string_view kind) {
    const std::optional<Value> value = parse(text);
    if (!value) return;
    const std::string written = XmlValueForms::Format(*value);
    const std::optional<Value> again = parse(written);
    fuzz::require(again.has_value(), std::string(kind) + ": its written form is refused: " + written);
    fuzz::require(same(*value, *again), std::string(kind) + ": its written form reads as another value: " + written);
    fuzz::require(XmlValueForms::Format(*again) == written, std::string(kind) + ": writing is not stable: " + written);
}

void checkValueForms(std::string_view text) {
    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    checkValueForm<bool>(text, XmlValueForms::ParseBool, equal, "bool");
    checkValueForm<int32_t>(text, XmlValueForms::ParseInt32, equal, "int32");
    checkValueForm<int64_t>(text, XmlValueForms::ParseInt64, equal, "int64");
    checkValueForm<float>(text, XmlValueForms::ParseFloat, sameFloat, "float");
    checkValueForm<DateTime>(text, XmlValueForms::ParseDateTime, equal, "date and time");
}

// Returns the record's document, having checked that it reads back as the same record.
std::string checkWritesBack(const quenvale::DataGame& record) {
    const std::string written = RecordXml::Write(record);
    const RecordReadResult again = RecordXml::Read(written);
    fuzz::require(again.Record.has_value(), "the written record is refused: " + again.Problem + "\n" + written);
    fuzz::require(RecordXml::Write(*again.Record) == written, "the written record reads back as another:\n" + written);
    return written;
}

void checkDocument(std::string_view text) {
    const RecordReadResult read = RecordXml::Read(text);
    fuzz::require(fuzz::isOneLine(read.Problem), "the problem is not one log line: " + read.Problem);
    if (!read.Record) fuzz::require(!read.Problem.empty(), "a refused document gives no reason");
    const std::string written = read.Record ? checkWritesBack(*read.Record) : std::string();

    const RecordSalvage salvage = RecordXml::Salvage(text);
    for (const std::string& problem : salvage.Problems) {
        fuzz::require(fuzz::isOneLine(problem), "a salvage problem is not one log line: " + problem);
    }
    fuzz::require(salvage.KeptValues >= 0 && salvage.KeptValues <= RecordXml::ValueCount(salvage.Record),
                  "salvage counts more values kept than the record holds");
    const std::string salvaged = checkWritesBack(salvage.Record);
    if (read.Record) {
        fuzz::require(salvaged == written, "salvage makes another record of a readable document:\n" + salvaged);
        fuzz::require(salvage.Problems.empty(), "salvage finds a problem in a readable document: " +
                                                    (salvage.Problems.empty() ? "" : salvage.Problems.front()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Local times convert through the machine's zone; a fixed one keeps every run reproducible.
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkDocument(text);
    if (size <= kLongestValue) checkValueForms(text);
    return 0;
}
