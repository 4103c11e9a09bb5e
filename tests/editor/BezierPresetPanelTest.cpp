/*
 * Checks the strip of segment shape icons: its layout, its single selection, and how shapes are
 * stored in, deleted from and reloaded into the user slots. The slots live in one file that every
 * panel reads when it is built, while a panel already open keeps its own copy until it reloads.
 * Tests therefore write the file first and build the panel afterwards, and often build another
 * panel at the end to read back what was really saved. Stored shapes are told apart by the y of
 * their first point.
 */
#include "CurveEditorFixture.h"
#include "EditorTestBench.h"
#include "LookAndFeelFixture.h"
#include "MessageRecorder.h"
#include "TemporaryHome.h"

#include "ComponentMessages.h"
#include "Palette.h"
#include "SegmentPresetFile.h"
#include "curve/BezierPresetPanel.h"

using namespace EditorTestBench;

namespace
{
// A shape record with its handles on the point.
ModuleParams::CurvePoint record (int x, int y)
{
    return CurveFixture::point (x, y, x, y, x, y, 0);
}

SegmentShape line (int fromY, int toY)
{
    // For example, line (10, 20) gives the points (0, 10) and (64, 20), so a slot holding it shows
    // 10 as its first y.
    return { record (0, fromY), record (64, toY) };
}

// A preset strip on the panel colour, at the size the lane panel gives it.
struct PresetStrip : juce::Component
{
    PresetStrip()
    {
        // The last icon, 19, covers x 402 to 417 and the last separator stands at 420, so the
        // whole row fits in 464.
        setSize (464, 16);
        panel.setBounds (getLocalBounds());
        addAndMakeVisible (panel);
    }
    // Gives every pixel the panel leaves undrawn a known colour, which the pixel checks compare
    // against.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Palette::panelBackground)); }

    BezierPresetPanel panel;
};

class BezierPresetPanelTest : public LookAndFeelTest
{
protected:
    // The user's slots from 8 up, filled as given (an empty shape leaves the slot out).
    void writeUserSlots (const std::vector<SegmentShape>& shapes)
    {
        // The position in the list decides the slot even when earlier entries are skipped: { {},
        // shape } writes slot 9 and leaves 8 out.
        for (size_t i = 0; i < shapes.size(); ++i)
        {
            if (shapes[i].empty())
                continue;
            SegmentPointsIcon icon;
            icon.setPoints (shapes[i]);
            icon.saveToUserSlot (BezierPresetPanel::firstUserSlot + (int) i);
        }
    }

    std::vector<int> filledIcons (BezierPresetPanel& panel)
    {
        std::vector<int> filled;
        // Starts at the first user slot, because the built-in icons before it have shapes of their
        // own.
        for (int i = BezierPresetPanel::firstUserSlot; i < BezierPresetPanel::iconCount; ++i)
            if (panel.getIcon (i).hasShape())
                filled.push_back (i);
        return filled;
    }

    // The point (8, 7) is the middle of a 16 by 15 icon.
    void click (BezierPresetPanel& panel, int icon) { MouseEventSender (panel.getIcon (icon)).click ({ 8, 7 }); }

    // Constructed before the test body, which counts on finding no stored user presets.
    TemporaryHome home;
    MessageRecorder recorder;
};
} // namespace

TEST_F (BezierPresetPanelTest, TwentyIconsBetweenSeparators)
{
    PresetStrip strip;
    // Icon 2, for example, covers x 45 to 60, between the separators at 42 and 63.
    for (int i = 0; i < BezierPresetPanel::iconCount; ++i)
        EXPECT_EQ (strip.panel.getIcon (i).getBounds(), juce::Rectangle<int> (i * 21 + 3, 0, 16, 15));

    const auto image = paint (strip);
    const auto separator = juce::Colour (Palette::controlBody);
    // Separators stand every 21 pixels, the first before icon 0 and the last after icon 19. They
    // cover rows 0 to 13, so row 14 already shows the background.
    for (int x : { 0, 21, 210, 420 })
    {
        EXPECT_TRUE (pixelNear (image, x, 0, separator));
        EXPECT_TRUE (pixelNear (image, x, 13, separator));
        EXPECT_TRUE (pixelNear (image, x, 14, juce::Colour (Palette::panelBackground)));
    }
}

TEST_F (BezierPresetPanelTest, OneSelectionAtATime)
{
    BezierPresetPanel panel;
    click (panel, 3);
    click (panel, 5);
    EXPECT_EQ (panel.getSelectedIndex(), 5);
    EXPECT_FALSE (panel.getIcon (3).isSelected());
    EXPECT_TRUE (panel.hasSelection());
    EXPECT_EQ (panel.getSelectedPoints().size(), 4u); // built-in shape 5

    // A second click on the selected icon takes the selection away instead of keeping it.
    click (panel, 5);
    EXPECT_EQ (panel.getSelectedIndex(), -1);
    EXPECT_FALSE (panel.hasSelection());
    EXPECT_TRUE (panel.getSelectedPoints().empty());

    click (panel, 2);
    panel.clearSelection();
    // The panel's index and the icon's own flag are separate states, and clearing has to reset
    // both.
    EXPECT_FALSE (panel.getIcon (2).isSelected());
    EXPECT_EQ (panel.getSelectedIndex(), -1);
}

TEST_F (BezierPresetPanelTest, AnEmptyOrOnePointSlotIsSelectableButOffersNoShape)
{
    writeUserSlots ({ {}, { record (0, 0) } });
    BezierPresetPanel panel;
    for (int icon : { 8, 9 })
    {
        SCOPED_TRACE (icon);
        click (panel, icon);
        EXPECT_EQ (panel.getSelectedIndex(), icon);
        // An icon can be selected while hasSelection() is false: that call also requires a usable
        // shape of at least two points. Code that wants to insert a shape has to ask it rather
        // than test the index for -1.
        EXPECT_FALSE (panel.hasSelection());
        EXPECT_LT (panel.getSelectedPoints().size(), 2u);
    }
}

TEST_F (BezierPresetPanelTest, StoresIntoTheFirstFreeSlotsInTurn)
{
    std::vector<SegmentShape> slots (12, line (0, 128));
    // Entries 0 and 2 become the gaps at icons 8 and 10, with icon 9 taken between them.
    slots[0].clear();
    slots[2].clear();
    writeUserSlots (slots);

    BezierPresetPanel panel;
    panel.addListener (&recorder);
    panel.storeInFirstFreeUserSlot (line (10, 20));
    EXPECT_EQ (panel.getIcon (8).getPoints()[0].y, 10);
    panel.storeInFirstFreeUserSlot (line (30, 40));
    EXPECT_EQ (panel.getIcon (10).getPoints()[0].y, 30);
    EXPECT_EQ (recorder.texts(), juce::StringArray ({ ComponentMessages::userPresetsNeedUpdate,
                                                      ComponentMessages::userPresetsNeedUpdate }));

    // All twelve are taken now: nothing is stored and nothing is said.
    recorder.clear();
    panel.storeInFirstFreeUserSlot (line (50, 60));
    EXPECT_TRUE (recorder.messages.empty());

    // What was stored is in the file, for every other lane and instance.
    BezierPresetPanel later;
    EXPECT_EQ (later.getIcon (8).getPoints()[0].y, 10);
    EXPECT_EQ (later.getIcon (10).getPoints()[0].y, 30);
}

TEST_F (BezierPresetPanelTest, RefusesShapesItCouldNotKeepWhole)
{
    BezierPresetPanel panel;
    panel.addListener (&recorder);
    SegmentShape merged;
    // One point more than the 25 a slot can hold. Loading cuts a longer shape down to 25, but
    // storing refuses it, since the user would otherwise lose points unnoticed.
    for (int i = 0; i < 26; ++i)
        merged.push_back (record (i * 2, 64));

    for (const auto& shape : { SegmentShape {}, SegmentShape { record (0, 0) }, merged })
        panel.storeInFirstFreeUserSlot (shape);

    EXPECT_TRUE (filledIcons (panel).empty());
    EXPECT_TRUE (recorder.messages.empty());
}

TEST_F (BezierPresetPanelTest, TwoInstancesStoringInTurnKeepBothShapes)
{
    BezierPresetPanel first, second; // both opened on an empty file
    first.storeInFirstFreeUserSlot (line (10, 20));
    // The second panel's icons still show slot 8 as free. It must consult the file before choosing
    // a slot, or this shape would overwrite the first panel's.
    second.storeInFirstFreeUserSlot (line (30, 40));

    BezierPresetPanel reader;
    EXPECT_EQ (filledIcons (reader), (std::vector<int> { 8, 9 }));
    EXPECT_EQ (reader.getIcon (8).getPoints()[0].y, 10);
    EXPECT_EQ (reader.getIcon (9).getPoints()[0].y, 30);
}

TEST_F (BezierPresetPanelTest, DeletingReachesTheFileAndEveryLaneAfterReloading)
{
    std::vector<SegmentShape> slots (12, line (0, 128));
    writeUserSlots (slots);
    BezierPresetPanel lane1, lane2;
    lane1.addListener (&recorder);

    // Selects a built-in icon other than the one deleted, so the cleared selection below cannot be
    // a side effect of icon 12 losing its shape.
    click (lane1, 3);
    // Hands the menu's result straight to the icon, so no popup has to open.
    lane1.getIcon (12).handleDeleteMenuResult (SegmentPointsIcon::deleteItemId);
    EXPECT_EQ (lane1.getSelectedIndex(), -1); // deleting clears any selection
    EXPECT_FALSE (lane1.getIcon (3).isSelected());
    EXPECT_EQ (recorder.texts(), juce::StringArray ({ ComponentMessages::userPresetsNeedUpdate }));

    // The second lane was loaded before the deletion and still shows the old shape; the update
    // message is the cue for calling reloadUserPresets().
    EXPECT_TRUE (lane2.getIcon (12).hasShape());
    lane2.reloadUserPresets();
    EXPECT_FALSE (lane2.getIcon (12).hasShape());

    // The freed slot is the next one filled, from any lane.
    lane2.storeInFirstFreeUserSlot (line (5, 6));
    BezierPresetPanel reader;
    EXPECT_EQ (reader.getIcon (12).getPoints()[0].y, 5);
}

TEST_F (BezierPresetPanelTest, DamagedSlotsShowAsTheirRulesGive)
{
    // The declared count and the point attributes are passed separately so that they can
    // contradict each other.
    auto slot = [] (int number, const juce::String& numPoints, const juce::String& points)
    {
        return "<Preset" + juce::String (number) + "><BezierCurvePreset Version=\"1.0\"><Settings NumSegments=\"1\" " +
               "NumPoints=\"" + numPoints + "\"/><Points " + points + "/></BezierCurvePreset></Preset" +
               juce::String (number) + ">";
    };
    juce::String forty;
    // Pads the running number to four digits, so P7 starts with 0007 and the forty records all
    // differ.
    for (int i = 0; i < 40; ++i)
        forty << " P" << i << "=\"" << juce::String (i).paddedLeft ('0', 4) << "00640000000000000000\"";

    const auto file = SegmentPresetFile::locate();
    // Writing the file fails if its folder does not exist yet.
    file.getParentDirectory().createDirectory();
    // Four kinds of damage: too many points, a single point, text in place of the preset element,
    // and a negative count with an unreadable point.
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KV_TDWL_SegmentPreset>" +
                          slot (8, "40", forty) + slot (9, "1", "P0=\"000000640000000000000000\"") +
                          "<Preset10>garbage</Preset10>" + slot (11, "-3", "P0=\"x\"") + "</KV_TDWL_SegmentPreset>");

    PresetStrip strip;
    auto& panel = strip.panel;
    EXPECT_EQ (panel.getIcon (8).getPoints().size(), 25u);
    for (int icon : { 9, 10, 11 })
        EXPECT_FALSE (panel.getIcon (icon).hasShape()) << icon;
    // The image is not looked at; drawing the damaged slots only has to complete.
    paint (strip, 2.0f);

    // A damaged slot counts as free: the next store fills it.
    panel.storeInFirstFreeUserSlot (line (1, 2));
    // Slot 8 kept a usable shape of 25 points, so 9 is the first one free.
    EXPECT_EQ (panel.getIcon (9).getPoints()[0].y, 1);
}

TEST_F (BezierPresetPanelTest, SnapshotOfTheStrip)
{
    writeUserSlots ({ line (128, 0), { record (0, 64), record (32, 0), record (64, 64) } });
    PresetStrip strip;
    click (strip.panel, 9);
    MouseEventSender (strip.panel.getIcon (2)).hover ({ 8, 7 });

    for (float scale : { 1.0f, 2.0f })
    {
        const auto image = snapshot (strip, "preset-strip-x" + juce::String ((int) scale), scale);
        const auto background = juce::Colour (Palette::panelBackground);
        // The selected user shape in the accent colour, the hovered built-in shape in white.
        const auto selectedIcon = strip.panel.getIcon (9).getBounds().toFloat() * scale;
        // Smoothed curve edges blend into the background, so the pixel furthest from it stands for
        // the stroke's own colour.
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, selectedIcon.toNearestInt(), background),
                                 juce::Colour (Palette::accent), 40));
        const auto hoveredIcon = strip.panel.getIcon (2).getBounds().toFloat() * scale;
        EXPECT_TRUE (
            colourNear (mostDifferentPixel (image, hoveredIcon.toNearestInt(), background), juce::Colours::white, 40));
        // An empty slot draws nothing.
        const auto emptyIcon = (strip.panel.getIcon (15).getBounds().toFloat() * scale).toNearestInt();
        EXPECT_FALSE (anyPixelDiffers (image, emptyIcon, background));
    }
}
