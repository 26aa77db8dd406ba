#pragma once
#include <pugixml.hpp>
#include <set>
#include <string_view>

namespace quenvale {

/// Reads text that is not well-formed XML into a tree, recovering what a damaged document still
/// holds: an end tag of an outer element closes the inner ones, a stray end tag closes an element
/// that holds only text (its own tag was likely damaged) and is otherwise skipped, and a leaf (an
/// element of a name that only ever holds a value) is closed by the next start tag. Elements that were
/// not closed by their own end tag, or whose content held bytes that are not XML, are listed as
/// untrusted: their values may be cut short. Entities are decoded; the declaration, processing
/// instructions, doctypes and comments are skipped.
class TolerantXml {
public:
    using LeafTest = bool (*)(std::string_view name);

    /// Fills `document` (which must be empty) and returns its untrusted elements.
    static std::set<pugi::xml_node> Parse(std::string_view text, pugi::xml_document& document, LeafTest isLeaf);
};

}  // namespace quenvale
