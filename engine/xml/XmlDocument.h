#pragma once
// An XML document read from a text, such as a configuration document
// downloaded from the studio's server: parse it, then find elements by tag and
// read their text and attributes (XmlElement). A document that is not
// well-formed leaves this one empty with the parser's message in error().
//
// Limits: at most kMaxBytes of input. Input may be UTF-8 (with or without a
// byte order mark), UTF-16 or UTF-32 (told apart by their mark or their first
// characters), or Latin-1 when its declaration says so; every text read back
// is UTF-8. No DTD is read and no entity beyond the five predefined ones and
// character references is expanded, so a small document cannot grow large.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/xml/XmlElement.h"

namespace engine {

class XmlDocument {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    // An empty document: no root, no error.
    XmlDocument() = default;
    // A document parsed from `text` (see parse).
    static XmlDocument fromString(std::string_view text);

    // Replaces whatever the document held by the parse of `text`. True when it
    // is well-formed: one root element, tags that close in order, names,
    // attribute values and text in a known encoding and valid once read as
    // UTF-8, no attribute given twice on one element. Otherwise false, the
    // document is empty and error() says what was wrong and where ("Start-end
    // tags mismatch at line 3, column 7"). Elements handed out before keep the
    // tree they came from.
    bool parse(std::string_view text);

    // True when there is no root: never parsed, or the last parse failed.
    bool empty() const { return tree_ == nullptr; }
    // What the last parse found wrong; "" when it succeeded or none was made.
    const std::string& error() const { return error_; }

    // The root element, or an empty handle for an empty document.
    XmlElement root() const;
    // The first element with this tag, the root included, depth first in
    // document order; an empty handle when there is none.
    XmlElement find(std::string_view tag) const;
    // Every element with this tag, the root included, in document order.
    std::vector<XmlElement> findAll(std::string_view tag) const;
    // The text of the first element with this tag, or nothing when the
    // document has no such element, so that a reader can tell an element
    // missing from one written empty (<tag/> reads as "").
    std::optional<std::string> textOf(std::string_view tag) const;

private:
    std::shared_ptr<const XmlTree> tree_;
    std::string error_;
};

}  // namespace engine
