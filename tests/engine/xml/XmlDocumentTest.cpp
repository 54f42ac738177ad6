/*
 * Checks the XML reader from both sides: what it returns for well-formed text, and the error and
 * empty state it leaves for the rest. A document parses text into a tree, and element handles walk
 * that tree, compare with one another and keep it alive after the document has moved on. Missing
 * things are answered with empty values instead of exceptions. Further tests cover the size cap,
 * several encodings and very deep nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/xml/XmlDocument.h"

namespace {

using engine::XmlDocument;
using engine::XmlElement;

std::vector<std::string> namesOf(const std::vector<XmlElement>& elements) {
    std::vector<std::string> names;
    for (const XmlElement& e : elements) names.emplace_back(e.name());
    return names;
}

// One sample holds the awkward cases together: an empty element, an escaped ampersand, text broken
// by a comment and a CDATA section, a self-closing tag, and a link one level deeper than the
// others.
const char* const kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- what the studio's server sends -->
<config version="3">
  <rateme_text>Enjoying the dive? Rate us!</rateme_text>
  <rateme_id></rateme_id>
  <links>
    <link kind="store" href="https://example.com/a?x=1&amp;y=2">Store</link>
    <link kind="site">Site<!-- note --> and <![CDATA[<more>]]></link>
    <group><link kind="deep"/></group>
  </links>
</config>)";

TEST(XmlDocument, ReadsElementsTextAndAttributesOfAWellFormedDocument) {
    XmlDocument doc = XmlDocument::fromString(kConfig);
    ASSERT_FALSE(doc.empty()) << doc.error();
    EXPECT_EQ(doc.error(), "");
    XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "config");
    EXPECT_EQ(root.attribute("version"), "3");
    EXPECT_FALSE(root.attribute("missing").has_value());
    EXPECT_FALSE(root.parent().valid());

    // Present, present but empty, and absent read apart.
    EXPECT_EQ(doc.textOf("rateme_text"), "Enjoying the dive? Rate us!");
    EXPECT_EQ(doc.textOf("rateme_id"), "");
    EXPECT_EQ(doc.textOf("crossPromoLink"), std::nullopt);
    // The fallback keeps the two cases apart: an absent element would give "?" and fail, while a
    // present one without text of its own gives an empty string.
    EXPECT_EQ(doc.textOf("config").value_or("?"), "");  // its own text only: whitespace is dropped

    std::vector<std::string> order;
    for (const XmlElement& child : root.children()) order.emplace_back(child.name());
    // Only direct children are listed, in document order; the links and the group below them do
    // not appear.
    EXPECT_EQ(order, (std::vector<std::string>{"rateme_text", "rateme_id", "links"}));

    XmlElement links = root.child("links");
    ASSERT_TRUE(links);
    std::vector<XmlElement> all = doc.findAll("link");
    // The search goes through all levels, so the link inside the group is found too, last as in
    // the text.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].attribute("href"), "https://example.com/a?x=1&y=2");
    // The pieces on either side of the comment and the CDATA content are joined into one text,
    // with the comment left out.
    EXPECT_EQ(all[1].text(), "Site and <more>");
    EXPECT_EQ(all[2].attribute("kind"), "deep");
    EXPECT_EQ(all[2].parent().name(), "group");
    EXPECT_EQ(all[2].parent().parent(), links);
    // Handles are equal when they point at the same element, however they were reached.
    EXPECT_EQ(links.find("link"), all[0]);
    EXPECT_EQ(namesOf(links.findAll("group")), std::vector<std::string>{"group"});
    EXPECT_EQ(doc.find("config"), root);  // the root counts for the document's own search
    EXPECT_FALSE(root.find("config"));    // but not for an element's search below itself

    std::vector<engine::XmlAttribute> attributes = all[0].attributes();
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0].name, "kind");
    EXPECT_EQ(attributes[1].value, "https://example.com/a?x=1&y=2");
}

TEST(XmlDocument, AnEmptyHandleAnswersNothing) {
    // The temporary document is gone after this statement, so the handle has to answer for itself
    // from here on.
    XmlElement none = XmlDocument().root();
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.text(), "");
    EXPECT_TRUE(none.children().empty());
    EXPECT_TRUE(none.attributes().empty());
    EXPECT_FALSE(none.child("a") || none.find("a") || none.parent());
    EXPECT_TRUE(none.findAll("a").empty());
}

TEST(XmlDocument, AMalformedDocumentLeavesItEmptyWithTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Columns count from 1 and point at the name in a mismatched end tag: in the third case the b
    // of the end tag is the sixth character. The encoding cases cover bytes that UTF-8 does not
    // use, a lead byte with nothing after it, surrogates, and an overlong form of zero.
    const Case cases[] = {
        {"", "No document element found"},
        {"   \n", "No document element found"},
        {"<a></b>", "Start-end tags mismatch at line 1, column 6"},
        {"<config>\n  <é>\n</config>", "Start-end tags mismatch at line 3, column 3"},
        {"<a", "Error parsing start element tag at line 1, column 2"},
        {"<a><b></a>", "Start-end tags mismatch"},
        {"<a>text", "Start-end tags mismatch"},
        {"<a x=1/>", "Error parsing element attribute at line 1, column 6"},
        {"<a/><b/>", "not well-formed: more than one root element (<a> and <b>)"},
        {"<a k='1' j='' k='2'/>", "not well-formed: attribute 'k' given twice on <a>"},
        {"<a>\xff\xfe</a>", "not well-formed: text in <a> that is not UTF-8"},
        {"<a>\xc3</a>", "not well-formed: text in <a> that is not UTF-8"},
        {"<a>&#xD800;</a>", "not well-formed: text in <a> that is not UTF-8"},
        {"<a b='\xc0\x80'/>", "not well-formed: an attribute of <a> that is not UTF-8"},
        {"<a\xed\xa0\x80/>", "not well-formed: an element name that is not UTF-8"},
    };
    for (const Case& c : cases) {
        // Start from a filled document: a failure must not leave the old tree behind.
        XmlDocument doc = XmlDocument::fromString("<old><rateme_text>x</rateme_text></old>");
        ASSERT_FALSE(doc.empty());
        EXPECT_FALSE(doc.parse(c.text)) << c.text;
        EXPECT_TRUE(doc.empty()) << c.text;
        // The expected text need only occur within the error, so some cases can leave out the
        // position.
        EXPECT_NE(doc.error().find(c.error), std::string::npos) << c.text << " gave: " << doc.error();
        EXPECT_FALSE(doc.root()) << c.text;
        EXPECT_EQ(doc.textOf("rateme_text"), std::nullopt) << c.text;
    }
}

TEST(XmlDocument, ElementsOutliveTheParseThatReplacesTheirTree) {
    XmlDocument doc = XmlDocument::fromString("<a><b>kept</b></a>");
    XmlElement b = doc.find("b");
    EXPECT_FALSE(doc.parse("<a>"));
    // The failed parse emptied the document, but the handle still holds the tree it came from.
    EXPECT_EQ(b.text(), "kept");
    EXPECT_TRUE(doc.parse("<c/>"));
    EXPECT_EQ(doc.error(), "");
    EXPECT_EQ(doc.root().name(), "c");
    // The old and the new tree exist side by side: the document now starts at c, while the
    // handle's parent is still a.
    EXPECT_EQ(b.parent().name(), "a");
    { XmlDocument gone = XmlDocument::fromString("<d><e>still here</e></d>"); b = gone.find("e"); }
    EXPECT_EQ(b.text(), "still here");
}

TEST(XmlDocument, RefusesMoreThanTheCapBeforeParsing) {
    const std::string head = "<a>";
    const std::string tail = "</a>";
    // The two tags take 3 + 4 = 7 bytes and the filling takes the rest, so the whole text is
    // exactly at the cap, which is still allowed.
    std::string atCap = head + std::string(XmlDocument::kMaxBytes - head.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(atCap.size(), XmlDocument::kMaxBytes);
    XmlDocument doc;
    EXPECT_TRUE(doc.parse(atCap)) << doc.error();
    EXPECT_EQ(doc.root().text().size(), XmlDocument::kMaxBytes - 7);

    std::string over = head + std::string(XmlDocument::kMaxBytes - head.size() - tail.size() + 1, 'x') + tail;
    // One byte more is refused although the text is well formed, and the document loses the
    // content it had just read.
    EXPECT_FALSE(doc.parse(over));
    EXPECT_TRUE(doc.empty());
    EXPECT_EQ(doc.error(), "the document is 1048577 bytes, more than the 1048576 it may have");
}

TEST(XmlDocument, NonAsciiTextReadsBackAsUtf8InEveryEncoding) {
    const std::string word = "Überfahrt – 潜水艦 ☺";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string bom = "\xef\xbb\xbf";
    // "<t>Äé</t>" in UTF-16 little endian with its mark.
    const std::string utf16le("\xff\xfe<\0t\0>\0\xc4\0\xe9\0<\0/\0t\0>\0", 20);
    const Case cases[] = {
        {"utf-8", "<t>" + word + "</t>"},
        {"utf-8 with a byte order mark", bom + "<t>" + word + "</t>"},
        {"character references", "<t>&#xDC;berfahrt &#x2013; &#x6F5C;&#x6C34;&#x8266; &#9786;</t>"},
        {"an attribute", "<t v='" + word + "'/>"},
    };
    for (const Case& c : cases) {
        XmlDocument doc = XmlDocument::fromString(c.bytes);
        ASSERT_FALSE(doc.empty()) << c.what << ": " << doc.error();
        // One case carries the word in an attribute and the others in the element's text, so the
        // attribute is tried first.
        std::string read = doc.root().attribute("v") ? std::string(*doc.root().attribute("v")) : doc.root().text();
        EXPECT_EQ(read, word) << c.what;
    }
    EXPECT_EQ(XmlDocument::fromString(utf16le).textOf("t"), "\xc3\x84\xc3\xa9");
    // Here each letter is a single byte, and the declared encoding is what tells the reader to
    // turn it into two bytes of UTF-8.
    EXPECT_EQ(XmlDocument::fromString("<?xml version='1.0' encoding='ISO-8859-1'?><t>\xc4\xe9</t>").textOf("t"),
              "\xc3\x84\xc3\xa9");
    EXPECT_EQ(XmlDocument::fromString("<天気 晴れ='はい'/>").root().attribute("晴れ"), "はい");
}

TEST(XmlDocument, ADeeplyNestedDocumentIsSearchedWithoutRecursion) {
    // The text comes to 700,013 bytes, below the cap, so it is the depth that is tested. One
    // nested call per level could exhaust the stack.
    constexpr int kDepth = 100000;
    std::string text;
    for (int i = 0; i < kDepth; ++i) text += "<a>";
    text += "<b>bottom</b>";
    for (int i = 0; i < kDepth; ++i) text += "</a>";
    XmlDocument doc = XmlDocument::fromString(text);
    ASSERT_FALSE(doc.empty()) << doc.error();
    EXPECT_EQ(doc.textOf("b"), "bottom");
    // The outermost element is the root and is counted too, as the document's own search includes
    // it.
    EXPECT_EQ(doc.findAll("a").size(), static_cast<size_t>(kDepth));
    EXPECT_FALSE(doc.find("c"));
}

}  // namespace
