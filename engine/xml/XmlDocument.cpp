/*
 * Parses XML text into a pugixml tree and keeps the tree only when further checks made here pass
 * as well. parse() has the library read the text, then walks the new tree for faults the library
 * lets through; either failure becomes a message, and the tree reaches the lookups only after both
 * steps. The lookups start from root() and leave the search below it to XmlElement, testing the
 * root themselves because that search leaves it out.
 */
#include "engine/xml/XmlDocument.h"

#include <algorithm>
#include <cstdint>

#include "engine/xml/private/XmlNative.h"

namespace engine {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// pugixml passes bytes through as they come and writes character references
// for surrogates, so its tree is checked once here rather than by every
// reader that shows a text.
bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        uint32_t code;
        // The smallest code that needs this many bytes: C0 80 decodes to 0, under 0x80, and is
        // refused as overlong.
        uint32_t least;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // i is below the size here, so the subtraction cannot wrap; a sequence cut off by the end
        // is refused before text[i + k] could read past it.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// Where the parser stopped, for a person reading the document: line and
// column (in characters) when it was UTF-8, which offsets count in; else the
// offset into the text as converted to UTF-8.
std::string where(const pugi::xml_parse_result& result, std::string_view text) {
    // A negative offset would become a huge size_t, so it is raised to 0 before the cast.
    const auto offset = static_cast<size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    if (result.encoding != pugi::encoding_utf8 || offset > text.size()) {
        return " at offset " + std::to_string(offset);
    }
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string quoted(std::string_view name) {
    constexpr size_t kLongest = 40;
    std::string shown(name.substr(0, kLongest));
    // Never cut a character in two: drop the continuation bytes of a cut one.
    if (name.size() > kLongest) {
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        // The lead byte goes as well. A multi-byte character that ends exactly at the limit is
        // dropped too, as it is not told apart from a cut one.
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
        shown += "...";
    }
    return isUtf8(shown) ? shown : std::string("(not UTF-8)");
}

// What pugixml lets through but a well-formed document has not; "" when the
// tree is sound.
std::string findFault(const pugi::xml_document& document) {
    pugi::xml_node root;
    for (pugi::xml_node n : document.children()) {
        if (n.type() != pugi::node_element) continue;
        if (root) return "more than one root element (<" + quoted(root.name()) + "> and <" + quoted(n.name()) + ">)";
        root = n;
    }
    std::vector<std::string_view> names;
    // With no root the loop does not run and no fault is found; load_buffer itself fails on a
    // document without an element.
    for (pugi::xml_node e = root; e; e = nextElementWithin(e, document)) {
        const std::string tag = quoted(e.name());
        if (!isUtf8(e.name())) return "an element name that is not UTF-8 (<" + tag + ">)";
        names.clear();
        for (pugi::xml_attribute a : e.attributes()) {
            if (!isUtf8(a.name()) || !isUtf8(a.value())) return "an attribute of <" + tag + "> that is not UTF-8";
            names.emplace_back(a.name());
        }
        // Sorting puts equal names side by side, which is all adjacent_find can see. The views
        // point into the tree, so only the list is reordered.
        std::sort(names.begin(), names.end());
        if (auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end()) {
            return "attribute '" + quoted(*twice) + "' given twice on <" + tag + ">";
        }
        for (pugi::xml_node piece : e.children()) {
            // Child elements are passed over here because the outer walk checks each one on its
            // own visit.
            if (piece.type() != pugi::node_element && !isUtf8(piece.value())) return "text in <" + tag + "> that is not UTF-8";
        }
    }
    return {};
}

}  // namespace

XmlDocument XmlDocument::fromString(std::string_view text) {
    XmlDocument document;
    document.parse(text);
    return document;
}

bool XmlDocument::parse(std::string_view text) {
    // Gives up only this document's share of the old tree, and does so first, so that every
    // failure below leaves the document empty.
    tree_.reset();
    error_.clear();
    if (text.size() > kMaxBytes) {
        error_ = "the document is " + std::to_string(text.size()) + " bytes, more than the " +
                 std::to_string(kMaxBytes) + " it may have";
        return false;
    }
    auto tree = std::make_shared<XmlTree>();
    // An empty view may carry a null pointer, hence the literal. load_buffer parses a copy, so the
    // tree does not depend on the caller's text afterwards.
    const pugi::xml_parse_result result =
        tree->document.load_buffer(text.empty() ? "" : text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        error_ = result.description() + where(result, text);
        return false;
    }
    if (std::string fault = findFault(tree->document); !fault.empty()) {
        error_ = "not well-formed: " + fault;
        return false;
    }
    // Until here the tree was held only by the local pointer, so a failed check above destroyed it
    // on return.
    tree_ = std::move(tree);
    return true;
}

XmlElement XmlDocument::root() const {
    if (!tree_) return {};
    return XmlTree::element(tree_, tree_->document.document_element());
}

XmlElement XmlDocument::find(std::string_view tag) const {
    XmlElement top = root();
    if (top.name() == tag) return top;
    return top.find(tag);
}

std::vector<XmlElement> XmlDocument::findAll(std::string_view tag) const {
    XmlElement top = root();
    std::vector<XmlElement> found;
    // Without this check an empty tag would equal the empty handle's name and put that handle in
    // the result.
    if (!top) return found;
    if (top.name() == tag) found.push_back(top);
    std::vector<XmlElement> below = top.findAll(tag);
    found.insert(found.end(), below.begin(), below.end());
    return found;
}

std::optional<std::string> XmlDocument::textOf(std::string_view tag) const {
    XmlElement e = find(tag);
    if (!e) return std::nullopt;
    return e.text();
}

}  // namespace engine
