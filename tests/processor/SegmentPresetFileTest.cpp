/*
 * Saves, loads and deletes segment presets in one XML file that lies under a temporary home
 * folder, and checks both the file and the shapes that come back. A test either goes through the
 * save, load and delete functions alone or first writes raw text, to meet them with a damaged or
 * foreign document. The file is judged by its slot tags in document order and a shape by its point
 * strings. An unusable file must leave a shape alone, while a good file without the wanted slot
 * must empty it.
 */
#include "SegmentPresetFile.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
using ModuleParams::BezierCurveParameter;

/** A rising segment and a small peak: shapes as the segment preset panel
    stores them (segment-relative points, segment 0). */
void giveShape (BezierCurveParameter& shape, int variant)
{
    // Only the middle point depends on the variant: 0 gives the heights 128, 0, 0 and any other
    // value gives 128, 64, 0. The two shapes therefore differ in point 1 alone, which is enough
    // for the comparisons to tell them apart.
    const int y = variant == 0 ? 0 : 64;
    shape.points[0] = { 0, 128, 0, 0, 23, 128, true, 0 };
    shape.points[1] = { 32, y, 20, y, 44, y, true, 0 };
    shape.points[2] = { 64, 0, 40, 0, 0, 0, true, 0 };
    // pointStrings() goes by this count, so points stored without it would not take part in a
    // comparison.
    shape.setNumPoints (3);
    shape.setNumSegments (1);
}

juce::StringArray pointStrings (const BezierCurveParameter& shape)
{
    juce::StringArray strings;
    for (int i = 0; i < shape.getNumPoints(); ++i)
        strings.add (shape.pointToString (i));
    return strings;
}

class SegmentPresetFileTest : public ::testing::Test
{
protected:
    SegmentPresetFileTest() { giveShape (shape, 0); }

    juce::File presetFile() const { return SegmentPresetFile::locate(); }

    void writeText (const juce::String& text) const
    {
        // create() also makes missing parent folders, which a new home may lack; replaceWithText()
        // then puts the text in.
        presetFile().create();
        presetFile().replaceWithText (text);
    }

    juce::StringArray slotTags() const
    {
        juce::StringArray tags;
        // A missing or unparsable file gives an empty list, so a test that expects tags fails on
        // it instead of crashing.
        if (auto document = juce::parseXML (presetFile()))
            for (auto* child : document->getChildIterator())
                tags.add (child->getTagName());
        return tags;
    }

    TemporaryHome home;
    BezierCurveParameter shape { BezierCurveParameter::Size::smallShape };
};

TEST_F (SegmentPresetFileTest, FirstSaveCreatesTheFileWithOneSlot)
{
    EXPECT_EQ (presetFile(), home.getTidewellFolder().getChildFile ("SegmentPresets.xml"));
    saveSegmentPreset (shape, 8);

    auto document = juce::parseXML (presetFile());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "KV_TDWL_SegmentPreset");
    EXPECT_EQ (slotTags(), juce::StringArray ("Preset8"));

    auto* curve = document->getChildElement (0)->getChildByName ("BezierCurvePreset");
    ASSERT_NE (curve, nullptr);
    EXPECT_EQ (curve->getStringAttribute ("Version"), "1.0");
    EXPECT_EQ (curve->getChildByName ("Settings")->getIntAttribute ("NumPoints"), 3);
    EXPECT_EQ (curve->getChildByName ("Points")->getStringAttribute ("P2"), shape.pointToString (2));
}

TEST_F (SegmentPresetFileTest, SavedShapesLoadBackAndASavedSlotMovesToTheEnd)
{
    BezierCurveParameter other (BezierCurveParameter::Size::smallShape);
    giveShape (other, 1);

    // The slots go from 8, to 8 9, to 9 8: saving a slot again drops its old copy and appends the
    // new one. The second save of slot 8 holds the other shape, so a stale copy would show in the
    // load below.
    saveSegmentPreset (shape, 8);
    saveSegmentPreset (other, 9);
    saveSegmentPreset (other, 8);
    EXPECT_EQ (slotTags(), juce::StringArray ("Preset9", "Preset8"));

    BezierCurveParameter loaded (BezierCurveParameter::Size::smallShape);
    loadSegmentPreset (loaded, 8);
    EXPECT_EQ (pointStrings (loaded), pointStrings (other));
    EXPECT_EQ (loaded.getNumSegments(), 1);

    saveSegmentPreset (shape, 19);
    loadSegmentPreset (loaded, 19);
    EXPECT_EQ (pointStrings (loaded), pointStrings (shape));
}

TEST_F (SegmentPresetFileTest, LoadingAMissingSlotEmptiesTheShape)
{
    saveSegmentPreset (shape, 8);
    BezierCurveParameter loaded (BezierCurveParameter::Size::smallShape);
    // The shape gets points first, so a count of zero proves that the load cleared it and not that
    // it began empty.
    giveShape (loaded, 1);
    loadSegmentPreset (loaded, 12);
    EXPECT_EQ (loaded.getNumPoints(), 0);
}

TEST_F (SegmentPresetFileTest, UnreadableOrForeignFilesLeaveTheShapeAlone)
{
    const auto before = pointStrings (shape);
    loadSegmentPreset (shape, 8); // no file at all
    EXPECT_EQ (pointStrings (shape), before);

    // One text leaves its root element open. Another parses and even holds a Preset8, but under
    // another root, so finding the slot's tag is not enough for a load.
    for (auto text : { "", "<KV_TDWL_SegmentPreset>", "<Other><Preset8/></Other>" })
    {
        writeText (text);
        loadSegmentPreset (shape, 8);
        EXPECT_EQ (pointStrings (shape), before) << text;
    }
}

TEST_F (SegmentPresetFileTest, ADocumentWithAForeignRootIsNeverWritten)
{
    // It holds the very slots that the save and the delete below aim at, so either call would
    // change the text if it ignored the root's name.
    const juce::String foreign = "<Other><Preset8/><Preset10/></Other>";
    writeText (foreign);
    saveSegmentPreset (shape, 8);
    deleteSegmentPreset (10);
    EXPECT_EQ (presetFile().loadFileAsString(), foreign);
}

TEST_F (SegmentPresetFileTest, SavingIntoAnUnparsableFileStartsANewDocument)
{
    // Neither element is closed, so nothing can be merged: Preset9 is given up and the new
    // document holds the saved slot alone.
    writeText ("<KV_TDWL_SegmentPreset><Preset9>");
    saveSegmentPreset (shape, 8);
    EXPECT_EQ (slotTags(), juce::StringArray ("Preset8"));
}

TEST_F (SegmentPresetFileTest, DeleteRemovesEveryCopyOfTheSlot)
{
    // The third tag is in lower case and stands after another slot: the delete ignores case and
    // goes on past the first match.
    writeText ("<KV_TDWL_SegmentPreset><Preset10/><Preset11/><preset10/></KV_TDWL_SegmentPreset>");
    deleteSegmentPreset (10);
    EXPECT_EQ (slotTags(), juce::StringArray ("Preset11"));

    // A slot that is not there still rewrites the document, in the framework's layout.
    deleteSegmentPreset (15);
    // The text written above has no XML header, so finding one shows that the file was written
    // again although no slot matched.
    EXPECT_TRUE (presetFile().loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST_F (SegmentPresetFileTest, DeletingWithoutAFileCreatesNothing)
{
    deleteSegmentPreset (8);
    EXPECT_FALSE (presetFile().exists());
}

TEST_F (SegmentPresetFileTest, ARootDifferingOnlyInCaseIsAccepted)
{
    writeText ("<kv_tdwl_segmentpreset><Preset12/></kv_tdwl_segmentpreset>");
    saveSegmentPreset (shape, 8);
    // Preset12 is still there, so the save took the root as its own; a new document would hold
    // Preset8 alone.
    EXPECT_EQ (slotTags(), juce::StringArray ("Preset12", "Preset8"));

    BezierCurveParameter loaded (BezierCurveParameter::Size::smallShape);
    loadSegmentPreset (loaded, 8);
    EXPECT_EQ (pointStrings (loaded), pointStrings (shape));

    deleteSegmentPreset (12);
    EXPECT_EQ (slotTags(), juce::StringArray ("Preset8"));
}

TEST_F (SegmentPresetFileTest, DamagedSlotsLoadWithinTheShapeCapacity)
{
    writeText ("<KV_TDWL_SegmentPreset><Preset8><BezierCurvePreset Version=\"1.0\">"
               "<Settings NumSegments=\"-3\" NumPoints=\"99999999999\"/><Points P0=\"garbage\" P1=\"-1-2-3\"/>"
               "</BezierCurvePreset></Preset8></KV_TDWL_SegmentPreset>");
    BezierCurveParameter loaded (BezierCurveParameter::Size::smallShape);
    loadSegmentPreset (loaded, 8);
    // The stored counts are negative or too large for an int, and the points are unreadable. Only
    // the limits are checked, since the count that results is of no interest as long as it stays
    // inside the point array.
    EXPECT_GE (loaded.getNumPoints(), 0);
    EXPECT_LE (loaded.getNumPoints(), loaded.capacity);
    EXPECT_GE (loaded.getNumSegments(), 0);
}
} // namespace
