/*
 * Builds the quoted form in one pass from left to right. At each position characterLength decides
 * whether a whole UTF-8 character starts there; if not, that single byte is escaped and the scan
 * resumes at the next one, so a damaged sequence cannot swallow sound text after it.
 */
#include "engine/core/QuotedText.h"

#include <cstdio>

namespace engine {

namespace {

// The length of the UTF-8 character at `at`, or 0 when the bytes there are
// not one (a stray continuation byte, a sequence cut short, an overlong form,
// a surrogate or a code point past U+10FFFF).
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned long code = 0;
    // C0 and C1 are left out since they could only start overlong forms, so the two-byte case
    // needs no check below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

std::string quotedText(std::string_view text, std::size_t maxChars) {
    std::string out = "\"";
    std::size_t shown = 0, at = 0;
    char escape[8];
    while (at < text.size() && shown < maxChars) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
            ++at;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++at;
        } else if (c == '\n') {
            out += "\\n", ++at;
        } else if (c == '\r') {
            out += "\\r", ++at;
        } else if (c == '\t') {
            out += "\\t", ++at;
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\u%04X", c);
            out += escape;
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
        // An escape counts as one character however long it is written, so the result can be
        // longer than maxChars.
        ++shown;
    }
    out += '"';
    // Text of exactly maxChars characters has been used up here and gets no dots.
    if (at < text.size()) out += "...";
    return out;
}

}  // namespace engine
