// libFuzzer harness for the engine's XML document: any bytes as a document.
// A parse either fills it (no error) or leaves it empty with a message; what
// it fills must read back as sound UTF-8 everywhere, with children whose
// parent is the element they were found under. A crash, a hang, an exception,
// a broken promise or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/xml/XmlDocument.h"

namespace {

// Well-formed UTF-8 by the table of byte ranges in the Unicode standard
// (written apart from the engine's own check, so the two test each other).
bool wellFormedUtf8(std::string_view s) {
    size_t i = 0;
    auto in = [&](size_t at, unsigned lo, unsigned hi) {
        if (at >= s.size()) return false;
        const auto b = static_cast<unsigned char>(s[at]);
        return b >= lo && b <= hi;
    };
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b <= 0x7F) i += 1;
        else if (b >= 0xC2 && b <= 0xDF && in(i + 1, 0x80, 0xBF)) i += 2;
        else if (b == 0xE0 && in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF)) i += 3;
        else if (((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF)) i += 3;
        else if (b == 0xED && in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF)) i += 3;
        else if (b == 0xF0 && in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) i += 4;
        else if (b >= 0xF1 && b <= 0xF3 && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) i += 4;
        else if (b == 0xF4 && in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) i += 4;
        else return false;
    }
    return true;
}

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::XmlDocument doc;
    const bool read = doc.parse(text);
    require(read == !doc.empty());
    require(wellFormedUtf8(doc.error()));
    if (!read) {
        require(!doc.error().empty() && !doc.root() && !doc.textOf("a"));
        return 0;
    }
    require(doc.error().empty());

    // Every element, depth first with a stack of our own: a deep document must
    // not cost the harness its stack either.
    std::vector<engine::XmlElement> pending{doc.root()};
    size_t elements = 0;
    while (!pending.empty()) {
        engine::XmlElement e = pending.back();
        pending.pop_back();
        ++elements;
        require(e.valid() && wellFormedUtf8(e.name()) && wellFormedUtf8(e.text()));
        for (const engine::XmlAttribute& a : e.attributes()) {
            require(wellFormedUtf8(a.name) && wellFormedUtf8(a.value));
            require(e.attribute(a.name) == a.value);  // names are not repeated, so the first is this one
        }
        for (const engine::XmlElement& child : e.children()) {
            require(child.parent() == e);
            pending.push_back(child);
        }
    }
    const engine::XmlElement root = doc.root();
    require(doc.find(root.name()) == root);
    require(doc.findAll(root.name()).size() <= elements);
    require(doc.textOf(root.name()) == root.text());
    return 0;
}
