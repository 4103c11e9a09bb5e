/*
 * Checks how two settings, the UI scale and the audio CV switch, are read from and saved to one
 * small XML file. Reading falls back to defaults when the document is missing, broken or has a
 * foreign root. Saving takes out the first element of its tag, appends the new one at the end and
 * keeps the rest, and the file is replaced as a whole. Each test writes its own starting text and
 * then looks at the loaded values, the raw text or the parsed document.
 */
#include "CustomSettingsFile.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The framework's default layout: CR LF line ends, two spaces per level.
const char* const header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

// The temporary home is a member, so each test gets a new one and starts without a settings file.
class CustomSettingsFileTest : public ::testing::Test
{
protected:
    juce::File settingsFile() const { return CustomSettingsFile::locate(); }

    void writeText (const juce::String& text) const
    {
        // create also makes the missing parent folders, which a new home does not have yet.
        settingsFile().create();
        settingsFile().replaceWithText (text);
    }

    juce::String readText() const { return settingsFile().loadFileAsString(); }

    std::unique_ptr<juce::XmlElement> readDocument() const { return juce::parseXML (settingsFile()); }

    TemporaryHome home;
};

TEST_F (CustomSettingsFileTest, TheFileIsTdwlXmlInTheTidewellFolder)
{
    EXPECT_EQ (settingsFile(), home.getTidewellFolder().getChildFile ("TDWL.xml"));
}

TEST_F (CustomSettingsFileTest, MissingFileGivesTheDefaults)
{
    EXPECT_FALSE (loadAudioCVState());
    EXPECT_EQ (loadUiScale(), 1.0f);
    // Reading must not create the file either.
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (CustomSettingsFileTest, UnreadableDocumentsGiveTheDefaults)
{
    // In turn: an empty file, plain text, a document cut off in the middle, a foreign root with
    // valid settings inside, and the right root without any settings.
    for (auto text :
         { "", "not xml at all", "<TDWL_CUSTOM_SETTINGS><UiScale Factor=\"2\"",
           "<OTHER><UiScale Factor=\"2\"/><AudioCVState Enable=\"true\"/></OTHER>", "<TDWL_CUSTOM_SETTINGS/>" })
    {
        writeText (text);
        EXPECT_FALSE (loadAudioCVState()) << text;
        EXPECT_EQ (loadUiScale(), 1.0f) << text;
    }
}

TEST_F (CustomSettingsFileTest, UiScaleFactorIsReadAsANumberOfAtLeastAHalf)
{
    struct Case
    {
        const char* element;
        float expected;
    };
    // An element without a usable Factor gives 0.5, the lower limit, and not 1.0. That default is
    // only for a missing element or document.
    const Case cases[] = {
        { "<UiScale/>", 0.5f },
        { "<UiScale Factor=\"large\"/>", 0.5f },
        { "<UiScale factor=\"2\"/>", 0.5f }, // attribute names are exact
        { "<UiScale Factor=\"0.3\"/>", 0.5f },
        { "<UiScale Factor=\"-4\"/>", 0.5f },
        { "<UiScale Factor=\"3\"/>", 3.0f },
        { "<UiScale Factor=\"1.25\"/>", 1.25f },
        { "<uiscale Factor=\"1.5\"/>", 1.5f }, // tags ignore case
        { "<UiScale Factor=\"0.80000001192092895508\"/>", 0.8f },
        // Values no window can take read as no number at all.
        { "<UiScale Factor=\"nan\"/>", 0.5f },
        { "<UiScale Factor=\"inf\"/>", 0.5f },
        { "<UiScale Factor=\"1e300\"/>", 0.5f },
        { "<UiScale Factor=\"-1e300\"/>", 0.5f },
    };

    for (const auto& c : cases)
    {
        writeText (juce::String ("<TDWL_CUSTOM_SETTINGS>") + c.element + "</TDWL_CUSTOM_SETTINGS>");
        EXPECT_EQ (loadUiScale(), c.expected) << c.element;
    }
}

TEST_F (CustomSettingsFileTest, OnlyTheExactTextTrueSwitchesAudioCvOn)
{
    struct Case
    {
        const char* value;
        bool expected;
    };
    // The text is compared exactly: neither letter case nor surrounding blanks are forgiven, and
    // every other value means off.
    const Case cases[] = { { "true", true },   { "True", false }, { "TRUE", false },
                           { "1", false },     { "yes", false },  { " true", false },
                           { "true ", false }, { "", false },     { "false", false } };

    for (const auto& c : cases)
    {
        writeText (juce::String ("<TDWL_CUSTOM_SETTINGS><AudioCVState Enable=\"") + c.value +
                   "\"/></TDWL_CUSTOM_SETTINGS>");
        // The quotes in the message make blanks around a value visible when a case fails.
        EXPECT_EQ (loadAudioCVState(), c.expected) << '"' << c.value << '"';
    }
}

TEST_F (CustomSettingsFileTest, FirstSaveCreatesFoldersAndADocumentWithJustThatSetting)
{
    saveUiScale (1.25f);
    // The whole text is compared, so line ends, indentation and the header are part of what is
    // checked. The second save must leave the first setting in place and add its own after it.
    EXPECT_EQ (readText(), juce::String (header) +
                               "<TDWL_CUSTOM_SETTINGS>\r\n  <UiScale Factor=\"1.25\"/>\r\n</TDWL_CUSTOM_SETTINGS>\r\n");

    saveAudioCVState (true);
    EXPECT_EQ (readText(), juce::String (header) + "<TDWL_CUSTOM_SETTINGS>\r\n  <UiScale Factor=\"1.25\"/>\r\n"
                                                   "  <AudioCVState Enable=\"true\"/>\r\n</TDWL_CUSTOM_SETTINGS>\r\n");
    EXPECT_TRUE (loadAudioCVState());
    EXPECT_EQ (loadUiScale(), 1.25f);
}

TEST_F (CustomSettingsFileTest, ZeroByteAndUnparsableFilesAreReplacedByANewDocument)
{
    // The second text lacks its closing root tag. Its AudioCVState is not rescued: the new
    // document holds the saved scale and nothing else.
    for (auto text : { "", "<TDWL_CUSTOM_SETTINGS><AudioCVState Enable=\"true\"/>" })
    {
        writeText (text);
        saveUiScale (1.25f);
        auto document = readDocument();
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (document->getNumChildElements(), 1);
        EXPECT_EQ (document->getChildByName ("UiScale")->getStringAttribute ("Factor"), "1.25");
    }
}

TEST_F (CustomSettingsFileTest, SavingMovesTheWrittenSettingToTheEndAndKeepsOtherChildren)
{
    // The root is written in lower case: it is accepted as the settings document and keeps its
    // spelling when saved.
    writeText ("<tdwl_custom_settings><UiScale Factor=\"2\"/><Keep A=\"1\"><Inner/></Keep>"
               "<AudioCVState Enable=\"true\"/></tdwl_custom_settings>");

    // The order starts as UiScale, Keep, AudioCVState. The first save makes it Keep, AudioCVState,
    // UiScale, and the second Keep, UiScale, AudioCVState.
    saveUiScale (0.75f);
    saveAudioCVState (false);

    auto document = readDocument();
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "tdwl_custom_settings");
    ASSERT_EQ (document->getNumChildElements(), 3);
    EXPECT_EQ (document->getChildElement (0)->toString(), juce::parseXML ("<Keep A=\"1\"><Inner/></Keep>")->toString());
    EXPECT_EQ (document->getChildElement (1)->getStringAttribute ("Factor"), "0.75");
    EXPECT_EQ (document->getChildElement (2)->getStringAttribute ("Enable"), "false");
}

TEST_F (CustomSettingsFileTest, SavingReplacesOnlyTheFirstElementOfItsTag)
{
    writeText ("<TDWL_CUSTOM_SETTINGS><UiScale Factor=\"2\"/><UiScale Factor=\"3\"/></TDWL_CUSTOM_SETTINGS>");
    // The 2 is removed and the 1 appended, which leaves 3 followed by 1. Loading takes the first
    // match, so it returns 3 and not the value just saved.
    saveUiScale (1.0f);
    EXPECT_EQ (loadUiScale(), 3.0f); // the older second element is now the first
    EXPECT_EQ (readDocument()->getNumChildElements(), 2);
}

TEST_F (CustomSettingsFileTest, ADocumentWithAForeignRootIsNeverWritten)
{
    const juce::String foreign = "<SomeoneElses><UiScale Factor=\"2\"/></SomeoneElses>";
    writeText (foreign);

    saveUiScale (1.5f);
    saveAudioCVState (true);

    // Comparing the raw text shows that the file was not even rewritten with the same content,
    // which could have changed its layout.
    EXPECT_EQ (readText(), foreign);
    EXPECT_FALSE (loadAudioCVState());
    EXPECT_EQ (loadUiScale(), 1.0f);
}

TEST_F (CustomSettingsFileTest, ScaleIsWrittenWithTwentySignificantDigitsAndReadsBackExactly)
{
    struct Case
    {
        float scale;
        const char* text;
    };
    // The digits are those of the float's exact value, without trailing zeros: the float nearest
    // to 0.8 is slightly larger, so 0.8f is written as 0.80000001192092895508. Fewer digits could
    // read back as a neighbouring float.
    const Case cases[] = { { 1.0f, "1" },
                           { 0.75f, "0.75" },
                           { 0.8f, "0.80000001192092895508" },
                           { 1.3f, "1.2999999523162841797" },
                           { std::numeric_limits<float>::max(), "3.4028234663852885981e+38" } };

    for (const auto& c : cases)
    {
        saveUiScale (c.scale);
        EXPECT_EQ (readDocument()->getChildByName ("UiScale")->getStringAttribute ("Factor"), c.text);
        EXPECT_EQ (loadUiScale(), c.scale);
    }

    juce::Random random (7);
    for (int i = 0; i < 200; ++i)
    {
        // Gives scales from 0.5 up to 2.0, so the lower limit on loading never alters one and
        // exact equality can be asked for.
        auto scale = 0.5f + random.nextFloat() * 1.5f;
        saveUiScale (scale);
        ASSERT_EQ (loadUiScale(), scale);
    }
}

TEST_F (CustomSettingsFileTest, SaveReplacesTheFileWholeUnderAnOpenReader)
{
    saveUiScale (2.0f);
    const auto before = readText();

    juce::FileInputStream reader (settingsFile());
    ASSERT_TRUE (reader.openedOk());
    // One byte is read before the saves, so the reader is already under way when the file is
    // replaced; the byte is put back in front for the comparison below.
    auto firstByte = reader.readByte();

    // The saves alternate between true and false, so the content really changes each time. Had
    // they written into the open file, the reader would see new or mixed text.
    for (int i = 0; i < 20; ++i)
        saveAudioCVState (i % 2 == 0);

    // The reader still holds the file as it was when it opened it.
    EXPECT_EQ (juce::String::charToString ((juce::juce_wchar) firstByte) + reader.readEntireStreamAsString(), before);
    // And no temporary file is left behind next to it.
    EXPECT_EQ (home.getTidewellFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (CustomSettingsFileTest, FileLevelOperationsIgnoreAnEmptyPath)
{
    // An empty juce::File stands for no path. The write has no target, and the reads give the same
    // defaults as a missing file.
    CustomSettingsFile::writeUiScale ({}, 2.0f);
    EXPECT_EQ (CustomSettingsFile::readUiScale ({}), 1.0f);
    EXPECT_FALSE (CustomSettingsFile::readAudioCVState ({}));
}
} // namespace
