#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/DataGame.h"

namespace quenvale {

/// A stored document read back: the record, or why the text is not a record document.
struct RecordReadResult {
    std::optional<DataGame> Record;
    std::string Problem;  // one line for the log; empty when Record is set
};

/// A damaged document read as far as it goes: every value that could be read, the initial value
/// for each one that could not.
struct RecordSalvage {
    DataGame Record;
    int KeptValues = 0;  // values read from the document
    std::vector<std::string> Problems;  // one log line each: what could not be read
};

/// The record's XML document. Written: the declaration naming utf-8, the root <DataGame> declaring
/// xsi and xsd, one element per field in field order (items as <boolean> and <CannonStatus>), two
/// spaces of indent, one element a line, "\n" line ends, no newline after the root.
///
/// Read: a fresh DataGame (so every initial value) takes each field element found under the root,
/// in any order and with any whitespace. Unknown elements, elements in a namespace and repeats of
/// an element already read are skipped; missing ones keep their initial value. <CannonStatuses>
/// and <DoneMi> are replaced by exactly their items, <DailyRewardStatus> items are appended. Text
/// that is not well-formed XML, has another root, or holds a value that is not of its field's
/// form (see XmlValueForms) is not a record: no partial record is returned.
///
/// Salvage reads any text by the same rules as far as it can: a value that is not of its form
/// takes the initial value (a cannon's, that cannon's in a fresh record; a <boolean> item, false in
/// its place); the root may have any name; text that is not well-formed XML is read by a tolerant
/// parse (see TolerantXml), where a value the text cut short counts as unreadable and a cannon
/// list cut short goes on with a fresh record's cannons.
class RecordXml {
public:
    static std::string Write(const DataGame& record);
    static RecordReadResult Read(std::string_view text);
    static RecordSalvage Salvage(std::string_view text);
    /// The values a record holds: each field's, each cannon's three and each list item.
    static int ValueCount(const DataGame& record);
};

}  // namespace quenvale
