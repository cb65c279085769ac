/*
 * Exercises XmlDocument and XmlNode: parsing, selecting by XPath, and reading attributes, text and
 * inner markup. Values are expected exactly as written in the source, with entity references left
 * in place, so a caller that wants plain text has to decode them itself. A failed parse leaves an
 * error text and no nodes, and a bad XPath gives an empty selection and a log line.
 */
#include "platform/net/xml.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace sudsy {
namespace {

// Keeps document order, and a child without content adds an empty string, so positions in the
// result match positions in Children().
std::vector<std::string> InnerOfChildren(const XmlNode& node) {
    std::vector<std::string> values;
    for (const XmlNode& child : node.Children()) {
        values.push_back(child.InnerXml());
    }
    return values;
}

TEST(Xml, SelectsFeedEntriesAndReadsChildrenVerbatim) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<feed>
  <data>
    <game id="7">
      <name>Big <b>Wash</b> &lt;3</name>
      <img>https://example.com/icon.png?size=64&amp;fmt=png</img>
      <link>https://example.com/app?id=a&amp;ref=b</link>
    </game>
    <game><title>Second</title><picture/><url>u</url><![CDATA[raw <x>]]></game>
    <other><game>not under data</game></other>
  </data>
  <game>not under data either</game>
</feed>)"))
        << document.Error();

    // Only game elements directly under data match. Of the four in the document, the one inside
    // other and the one directly under feed are left out.
    const std::vector<XmlNode> games = document.Select("//data/game");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].Attribute("id"), "7");
    // The second argument is returned when the attribute does not exist.
    EXPECT_EQ(games[0].Attribute("missing", "none"), "none");
    // Indentation between the children is no child; values keep entity references and nested markup.
    EXPECT_EQ(InnerOfChildren(games[0]),
              (std::vector<std::string>{"Big <b>Wash</b> &lt;3", "https://example.com/icon.png?size=64&amp;fmt=png",
                                        "https://example.com/app?id=a&amp;ref=b"}));
    // Text() keeps the entity reference too, just as InnerXml() does.
    EXPECT_EQ(games[0].Children()[2].Text(), "https://example.com/app?id=a&amp;ref=b");
    // Children are positional whatever their names; CDATA counts as one.
    const std::vector<XmlNode> second = games[1].Children();
    // The title, the empty picture, the url and the CDATA section.
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].Name(), "title");
    EXPECT_EQ(second[0].InnerXml(), "Second");
    EXPECT_EQ(second[1].InnerXml(), "");
    // Text() gives the content of the CDATA section without its markers, while InnerXml() of the
    // parent below keeps them.
    EXPECT_EQ(second[3].Text(), "raw <x>");
    EXPECT_EQ(games[1].InnerXml(), "<title>Second</title><picture/><url>u</url><![CDATA[raw <x>]]>");

    // Nodes stay valid when the document moves.
    XmlDocument moved = std::move(document);
    // The nodes were selected before the move and are still read through the old handles.
    EXPECT_EQ(games[1].Children()[2].InnerXml(), "u");
    // An absolute path matches only the game directly under feed.
    EXPECT_EQ(moved.Select("/feed/game").size(), 1u);
}

TEST(Xml, MalformedInputFailsAndLeavesTheDocumentEmpty) {
    const char* inputs[] = {"",
                            "   ",
                            "not xml",
                            "<data>",
                            "<data><game></data>",
                            "<a></b>",
                            "<?xml version=\"1.0\"?>",
                            "<data attr=\"unclosed></data>"};
    for (const char* input : inputs) {
        XmlDocument document;
        // Parses good input first, so the checks below show that a failed parse also discards what
        // the document held before.
        ASSERT_TRUE(document.Parse("<data><game/></data>"));
        EXPECT_FALSE(document.Parse(input)) << input;
        EXPECT_NE(document.Error(), "") << input;
        EXPECT_TRUE(document.Select("//game").empty()) << input;
    }
}

TEST(Xml, DoctypeEntitiesAreNeitherExpandedNorFetched) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse(R"(<?xml version="1.0"?>
<!DOCTYPE data [
  <!ENTITY inside "EXPANDED">
  <!ENTITY outside SYSTEM "file:///etc/hostname">
  <!ENTITY lol "lol">
  <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
  <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
]>
<data><game a="&inside;">&inside;|&outside;|&lol3;</game></data>)"))
        << document.Error();
    const std::vector<XmlNode> games = document.Select("//data/game");
    ASSERT_EQ(games.size(), 1u);
    // All three references come back unchanged. Expanded, lol3 alone would be 10 times 10 times
    // "lol", or 300 characters, and outside would bring in the content of a local file.
    EXPECT_EQ(games[0].InnerXml(), "&inside;|&outside;|&lol3;");
    EXPECT_EQ(games[0].Attribute("a"), "&inside;");
    // The DOCTYPE forms no node.
    EXPECT_EQ(document.Root().Children().size(), 1u);
}

TEST(Xml, InvalidXPathLogsAndSelectsNothing) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<data><game/></data>"));
    std::vector<std::string> lines;
    Log::Sink previous = Log::SetSink([&lines](LogLevel, std::string_view text) { lines.emplace_back(text); });
    EXPECT_TRUE(document.Select("//data/[").empty());
    // A default-made node refers to nothing. Selecting from it is allowed, gives nothing and logs
    // nothing, which is why one line is expected below.
    EXPECT_TRUE(XmlNode().Select("//game").empty());
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Invalid XPath"), std::string::npos);
}

} // namespace
} // namespace sudsy
