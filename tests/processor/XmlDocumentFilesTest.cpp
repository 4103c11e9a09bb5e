#include "XmlDocumentFiles.h"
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
