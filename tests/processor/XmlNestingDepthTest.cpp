#include "XmlNestingDepth.h"
#include "SmallStackThread.h"

#include <gtest/gtest.h>

namespace
{
// Pieces of XML, sound and damaged, that the reader treats in different ways:
// closing tags hidden in attribute values, comments and CDATA sections,
// unknown entities, tags it gives up on, stray quotes and brackets, and
// characters of two and three bytes (UTF-8).
const char* const pieces[] = { "<A>",     "</A>",     "<B x='1'>",  "<B x=\"</A>\">",
                               "&x;",     "&amp;",    "&#65;",      "<!-- c -->",
                               "<!--",    "-->",      "<![CDATA[",  "]]>",
                               "/>",      "<C/>",     " ",          "text",
                               "'",       "\"",       "=",          "<",
                               ">",       "</",       "&x",         ";",
                               "< D>",    "<E y=z>",  "<F/ >",      "<G a='",
                               "<H b=\"", "\xc3\xa9", "&\xc3\xa9;", "\xe2\x82\xac<" };

juce::String randomPieces (juce::Random& random, int maxPieces)
{
    juce::String text;
    for (int i = 0, n = 1 + random.nextInt (maxPieces); i < n; ++i)
        text += juce::String::fromUTF8 (pieces[random.nextInt ((int) std::size (pieces))]);
    return text;
}

int elementDepth (const juce::XmlElement& element)
{
    if (element.isTextElement())
        return 0;

    int deepest = 0;
    for (auto* child : element.getChildIterator())
        deepest = std::max (deepest, elementDepth (*child));
    return 1 + deepest;
}
} // namespace

// Wherever the framework's reader builds a document, the walk finds exactly
// its depth.
TEST (XmlNestingDepth, FindsTheDepthOfEveryDocumentTheReaderBuilds)
{
    juce::Random random (42);
    int documents = 0;

    for (int n = 0; n < 30000; ++n)
    {
        auto text = "<R>" + randomPieces (random, 40) + (random.nextBool() ? "</R>" : "");
        auto document = juce::parseXML (text);
        if (document == nullptr)
            continue;

        const int depth = elementDepth (*document);
        EXPECT_TRUE (XmlNestingDepth::exceeds (text.getCharPointer(), depth - 1)) << text;
        EXPECT_FALSE (XmlNestingDepth::exceeds (text.getCharPointer(), depth)) << text;
        ++documents;
    }

    EXPECT_GT (documents, 1000);
}

// Long damaged texts the reader builds nothing from still nest as deep as it
// follows them: every one the walk lets through is read on a small stack.
TEST (XmlNestingDepth, TextsItLetsThroughAreReadOnASmallStack)
{
    juce::Random random (7);
    int letThrough = 0;

    for (int n = 0; n < 400; ++n)
    {
        const auto text = "<R>" + juce::String::repeatedString (randomPieces (random, 6), 3000);

        if (XmlNestingDepth::exceeds (text.getCharPointer(), 64))
            continue;

        tidewell_test::runOnSmallStack ([&] { (void) juce::parseXML (text); });
        ++letThrough;
    }

    EXPECT_GT (letThrough, 100);
}

TEST (XmlNestingDepth, CountsTheRootAsTheFirstLevel)
{
    for (auto [text, depth] : { std::pair { "", 0 },
                                { "plain", 0 },
                                { "<A/>", 1 },
                                { "<A></A>", 1 },
                                { "<A><B/></A>", 2 },
                                { "<A>x<B>y<C/></B></A>", 3 } })
    {
        const juce::String document (text);
        EXPECT_FALSE (XmlNestingDepth::exceeds (document.getCharPointer(), depth)) << text;
        if (depth > 0)
        {
            EXPECT_TRUE (XmlNestingDepth::exceeds (document.getCharPointer(), depth - 1)) << text;
        }
    }
}
