#include "game/save/TolerantXml.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace quenvale {
namespace {

bool isNameByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == ':' ||
           u == '-' || u == '.' || u >= 0x80;
}

bool isNameStart(char c) { return isNameByte(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.'; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// "#65", "#x41" or a predefined name; nothing when it is none of these.
bool decodeEntity(std::string_view name, std::string& out) {
    if (name == "lt") return out += '<', true;
    if (name == "gt") return out += '>', true;
    if (name == "amp") return out += '&', true;
    if (name == "quot") return out += '"', true;
    if (name == "apos") return out += '\'', true;
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    if (code == 0 || code > 0x10FFFF) return false;
    appendUtf8(out, code);
    return true;
}

class Builder {
public:
    Builder(std::string_view text, pugi::xml_document& document, TolerantXml::LeafTest isLeaf)
        : text_(text), isLeaf_(isLeaf), open_{document}, holdsElements_{false} {}

    std::set<pugi::xml_node> run() {
        while (pos_ < text_.size()) {
            if (text_[pos_] == '<') {
                markup();
            } else {
                characters();
            }
        }
        for (size_t i = 1; i < open_.size(); ++i) untrusted_.insert(open_[i]);
        return std::move(untrusted_);
    }

private:
    pugi::xml_node top() const { return open_.back(); }
    bool topIsLeaf() const { return open_.size() > 1 && isLeaf_(top().name()); }
    bool topHoldsNoElements() const { return open_.size() > 1 && !holdsElements_.back(); }
    void distrustTop() {
        if (open_.size() > 1) untrusted_.insert(top());
    }

    void push(pugi::xml_node element) {
        open_.push_back(element);
        holdsElements_.push_back(false);
        ++openNames_[element.name()];
    }
    // Closes the open elements from `depth` inward.
    void closeFrom(size_t depth) {
        while (open_.size() > depth) {
            --openNames_[top().name()];
            open_.pop_back();
            holdsElements_.pop_back();
        }
    }
    bool isOpen(std::string_view name) const {
        const auto found = openNames_.find(std::string(name));
        return found != openNames_.end() && found->second > 0;
    }

    bool startsWith(std::string_view prefix) const { return text_.substr(pos_, prefix.size()) == prefix; }

    // Moves past `end`, or to the end of the text when it never comes; false then.
    bool skipPast(std::string_view end) {
        const size_t found = text_.find(end, pos_);
        pos_ = found == std::string_view::npos ? text_.size() : found + end.size();
        return found != std::string_view::npos;
    }

    void addText(pugi::xml_node_type type, std::string_view value) {
        if (open_.size() == 1) return;  // text outside every element means nothing
        if (value.find('\0') != std::string_view::npos) distrustTop();
        top().append_child(type).set_value(value.data(), value.size());
    }

    void characters() {
        const size_t end = std::min(text_.find('<', pos_), text_.size());
        std::string decoded;
        const std::string_view run = text_.substr(0, end);
        // The next ';' of this run, found again only once passed, so many '&' with no ';' stay linear.
        size_t semicolon = run.find(';', pos_);
        for (size_t i = pos_; i < end; ++i) {
            if (semicolon < i) semicolon = run.find(';', i);
            if (text_[i] == '&' && semicolon < end &&
                decodeEntity(text_.substr(i + 1, semicolon - i - 1), decoded)) {
                i = semicolon;
                continue;
            }
            if (text_[i] == '&') distrustTop();
            decoded += text_[i];
        }
        addText(pugi::node_pcdata, decoded);
        pos_ = end;
    }

    void markup() {
        if (startsWith("<!--")) {
            skipPast("-->");
        } else if (startsWith("<![CDATA[")) {
            const size_t start = pos_ + 9;
            const bool closed = skipPast("]]>");
            addText(pugi::node_cdata, text_.substr(start, pos_ - start - (closed ? 3 : 0)));
        } else if (startsWith("<?") || startsWith("<!")) {
            skipPast(">");
        } else if (startsWith("</")) {
            endTag();
        } else if (pos_ + 1 < text_.size() && isNameStart(text_[pos_ + 1])) {
            startTag();
        } else {
            distrustTop();  // a '<' that starts nothing: the bytes around it are damaged
            ++pos_;
        }
    }

    std::string_view nameAt(size_t start) const {
        size_t end = start;
        while (end < text_.size() && isNameByte(text_[end])) ++end;
        return text_.substr(start, end - start);
    }

    void endTag() {
        const std::string_view name = nameAt(pos_ + 2);
        skipPast(">");
        // Looked up first: scanning the open elements for every stray end tag would be quadratic.
        if (isOpen(name)) {
            size_t depth = open_.size() - 1;
            while (name != open_[depth].name()) --depth;
            for (size_t inner = depth + 1; inner < open_.size(); ++inner) untrusted_.insert(open_[inner]);
            closeFrom(depth);
            return;
        }
        // An end tag of no open element: a damaged one, most likely that of the value being read.
        if (topIsLeaf() || topHoldsNoElements()) {
            distrustTop();
            closeFrom(open_.size() - 1);
        }
    }

    void startTag() {
        const std::string_view name = nameAt(pos_ + 1);
        const size_t close = text_.find_first_of("<>", pos_ + 1 + name.size());
        if (close == std::string_view::npos || text_[close] == '<') {
            // The tag never ends: what follows is read as if it were not there.
            distrustTop();
            pos_ = close == std::string_view::npos ? text_.size() : close;
            return;
        }
        if (topIsLeaf()) {
            distrustTop();  // its end tag never came
            closeFrom(open_.size() - 1);
        }
        const std::string_view inside = text_.substr(pos_ + 1 + name.size(), close - pos_ - 1 - name.size());
        const bool empty = !inside.empty() && inside.back() == '/';
        pugi::xml_node element = top().append_child(std::string(name).c_str());
        holdsElements_.back() = true;
        attributes(element, empty ? inside.substr(0, inside.size() - 1) : inside);
        pos_ = close + 1;
        if (!empty) push(element);
    }

    // name="value" or name='value' pairs; anything else in the tag is passed over.
    static void attributes(pugi::xml_node element, std::string_view inside) {
        size_t i = 0;
        while (i < inside.size()) {
            while (i < inside.size() && !isNameStart(inside[i])) ++i;
            const size_t nameStart = i;
            while (i < inside.size() && isNameByte(inside[i])) ++i;
            const std::string_view name = inside.substr(nameStart, i - nameStart);
            while (i < inside.size() && isSpace(inside[i])) ++i;
            if (name.empty() || i >= inside.size() || inside[i] != '=') continue;
            ++i;
            while (i < inside.size() && isSpace(inside[i])) ++i;
            if (i >= inside.size() || (inside[i] != '"' && inside[i] != '\'')) continue;
            const size_t end = inside.find(inside[i], i + 1);
            if (end == std::string_view::npos) return;
            element.append_attribute(std::string(name).c_str()) = std::string(inside.substr(i + 1, end - i - 1)).c_str();
            i = end + 1;
        }
    }

    std::string_view text_;
    TolerantXml::LeafTest isLeaf_;
    std::vector<pugi::xml_node> open_;  // the document, then the open elements
    // Kept beside the tree so that stray end tags cost no search however damaged the text is.
    std::vector<bool> holdsElements_;  // per entry of open_: whether an element was added to it
    std::unordered_map<std::string, int> openNames_;  // how many open elements have each name
    std::set<pugi::xml_node> untrusted_;
    size_t pos_ = 0;
};

}  // namespace

std::set<pugi::xml_node> TolerantXml::Parse(std::string_view text, pugi::xml_document& document, LeafTest isLeaf) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return Builder(text, document, isLeaf).run();
}

}  // namespace quenvale
