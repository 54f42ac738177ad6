#include <gtest/gtest.h>

#include <string>

#include "engine/core/QuotedText.h"

namespace engine {
namespace {

TEST(QuotedText, CutsByCharactersAndEscapesWhatIsNotPrintableUtf8) {
    const struct {
        std::string text;
        size_t maxChars;
        std::string shown;
    } cases[] = {
        {"plain", 80, "\"plain\""},
        {"say \"hi\"\\now\n\t\r", 80, "\"say \\\"hi\\\"\\\\now\\n\\t\\r\""},
        {std::string("nul\0bell\x07 del\x7f", 14), 80, "\"nul\\u0000bell\\u0007 del\\u007F\""},
        // Characters, not bytes: three two-byte letters fit a cut at three.
        {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", 3, "\"\xc3\xa4\xc3\xb6\xc3\xbc\"..."},
        {"abcdef", 6, "\"abcdef\""},
        {"abcdefg", 6, "\"abcdef\"..."},
        // A stray continuation byte, a sequence cut short, an overlong '/',
        // a surrogate and a code point past U+10FFFF are each shown byte by byte.
        {"\x80", 80, "\"\\x80\""},
        {"a\xe2\x82", 80, "\"a\\xE2\\x82\""},
        {"\xc0\xaf", 80, "\"\\xC0\\xAF\""},
        {"\xed\xa0\x80", 80, "\"\\xED\\xA0\\x80\""},
        {"\xf4\x90\x80\x80", 80, "\"\\xF4\\x90\\x80\\x80\""},
        {"\xe2\x82\xac \xf0\x9f\x90\x9f", 80, "\"\xe2\x82\xac \xf0\x9f\x90\x9f\""},
        {"", 80, "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quotedText(c.text, c.maxChars), c.shown) << c.shown;
}

}  // namespace
}  // namespace engine
