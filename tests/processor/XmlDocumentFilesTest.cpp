#include "XmlDocumentFiles.h"
#include "SmallStackThread.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
TEST (XmlDocumentFiles, SoundDocumentsParse)
{
    for (auto text : { "<A/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<A B=\"1\"><C/></A>",
                       "<?xml version=\"1.0\"?><?other instruction?><!-- note --><A><![CDATA[x <y>]]></A>",
                       "<A B=\"&lt;?x?&gt;\">&#x41;&#65;&amp;</A>", "<A><!-- a note --> text</A>" })
        EXPECT_NE (XmlDocumentFiles::parse (text), nullptr) << text;

    EXPECT_NE (XmlDocumentFiles::parse (juce::String::fromUTF8 ("<A B=\"\xc3\xa9&amp;\">\xe2\x82\xac&lt;</A>")),
               nullptr);
}

// Texts of a few bytes that make the framework's reader loop forever or read
// beyond the text: refused as unparsable.
TEST (XmlDocumentFiles, TextsTheFrameworkCannotReadSafelyAreRefused)
{
    for (auto text : { "<?xml?><Som><?x?>\rG</Som>", "<A><?x?>text</A>",
                       "<!DOCTYPE A [ <!ENTITY a \"&b;\"> <!ENTITY b \"&a;\"> ]><A>&a;</A>", "<A>&#x4", "<A>&#X",
                       "<A B=\"&#x12345678",
                       // Comments and CDATA sections hide nothing: the reader may not see them as such.
                       "<A x=\"<!--\"><?y?>z</A><!-- -->", "<?x <![CDATA[?><A><?y?>z</A>]]>" })
        EXPECT_EQ (XmlDocumentFiles::parse (text), nullptr) << text;

    // Beside characters of several bytes.
    for (auto text : { "<A>\xc3\xa9&#x4", "<A>\xe2\x82\xac<?x?>\xe2\x82\xac</A>", "\xc3\xa9<!DOCTYPE A><A/>" })
        EXPECT_EQ (XmlDocumentFiles::parse (juce::String::fromUTF8 (text)), nullptr) << text;
}

juce::String repeated (const char* unit, int times)
{
    return juce::String::repeatedString (unit, times);
}

/** Elements nested the given number of levels, each closed. */
juce::String nested (int depth)
{
    return repeated ("<A B=\"1\">", depth) + repeated ("</A>", depth);
}

TEST (XmlDocumentFiles, DocumentsParseUpToTheDeepestNestingAllowed)
{
    constexpr int deepest = XmlDocumentFiles::maxNestingDepth;

    for (int depth : { 1, 2, deepest - 1, deepest })
        EXPECT_NE (XmlDocumentFiles::parse (nested (depth)), nullptr) << depth;

    for (int depth : { deepest + 1, deepest + 2, 3 * deepest })
        EXPECT_EQ (XmlDocumentFiles::parse (nested (depth)), nullptr) << depth;

    // Siblings, comments, CDATA sections and text do not count as depth.
    const auto wide = "<R>" + repeated ("<A/><B>text<!-- c --><![CDATA[<x>]]></B>", 2000) + "</R>";
    EXPECT_NE (XmlDocumentFiles::parse (wide), nullptr);
}

// Each opening is one more level for the framework's reader, also where what
// looks like a closing tag is hidden from it: in a comment, a CDATA section,
// an attribute value, an unknown entity's name. Thousands of levels use up a
// small thread stack; each of them is refused before the reader sees it.
TEST (XmlDocumentFiles, DeeplyNestedTextsAreRefusedOnASmallStack)
{
    const char* const openings[] = {
        "<A>",        "< A B=\"x\" C='y' >", "<A>text", "<A><!-- </A> -->", "<A><![CDATA[</A>]]>", "<A B=\"</A>\">",
        "<A>&x</A>;", "<A><?x </A>?>",       "<A/ ><A>"
    };

    for (auto* opening : openings)
    {
        for (int levels : { 1000, 30000 })
        {
            const auto text = "<?xml version=\"1.0\"?>" + repeated (opening, levels);
            bool refused = false;
            tidewell_test::runOnSmallStack ([&] { refused = XmlDocumentFiles::parse (text) == nullptr; });
            EXPECT_TRUE (refused) << opening << " x " << levels;
        }
    }
}

TEST (XmlDocumentFiles, MissingEmptyAndUnparsableFilesReadAsNoDocument)
{
    TemporaryHome home;
    auto file = home.getHome().getChildFile ("doc.xml");
    EXPECT_EQ (XmlDocumentFiles::read (file), nullptr);
    EXPECT_EQ (XmlDocumentFiles::read ({}), nullptr);

    for (auto text : { "", "   ", "<A>", "plain text" })
    {
        file.replaceWithText (text);
        EXPECT_EQ (XmlDocumentFiles::read (file), nullptr) << text;
    }
}

TEST (XmlDocumentFiles, WriteCreatesFoldersAndReplacesTheFile)
{
    TemporaryHome home;
    auto file = home.getHome().getChildFile ("a/b/doc.xml");
    juce::XmlElement document ("Doc");
    document.setAttribute ("Value", juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"));

    ASSERT_TRUE (XmlDocumentFiles::write (document, file));
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ (XmlDocumentFiles::read (file)->getStringAttribute ("Value"),
               juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"));
    EXPECT_FALSE (XmlDocumentFiles::write (document, {}));
}
} // namespace
