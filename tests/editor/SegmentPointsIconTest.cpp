#include "CurveEditorFixture.h"
#include "EditorTestBench.h"
#include "LookAndFeelFixture.h"
#include "MessageRecorder.h"
#include "TemporaryHome.h"

#include "ComponentMessages.h"
#include "Palette.h"
#include "curve/FactorySegmentPresets.h"
#include "curve/SegmentPointsIcon.h"

using namespace EditorTestBench;
using Kind = MessageRecorder::Message::Kind;

namespace
{
// A shape record with its handles on the point.
ModuleParams::CurvePoint record (int x, int y)
{
    return CurveFixture::point (x, y, x, y, x, y, 0);
}

// The icon over the panel colour it sits on in a lane.
struct IconOnPanel : juce::Component
{
    IconOnPanel()
    {
        setSize (16, 15);
        icon.setBounds (0, 0, 16, 15);
        addAndMakeVisible (icon);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Palette::panelBackground)); }

    SegmentPointsIcon icon;
};

class SegmentPointsIconTest : public LookAndFeelTest
{
protected:
    SegmentPointsIconTest() { view.icon.addListener (&recorder); }

    IconOnPanel view;
    SegmentPointsIcon& icon = view.icon;
    MessageRecorder recorder;
};
} // namespace

TEST (FactorySegmentPresets, EveryShapeRunsAcrossTheSegmentWithUnusedOuterHandles)
{
    const int expectedCounts[] = { 2, 2, 3, 3, 2, 4, 6, 8 };
    for (int n = 0; n < numFactorySegmentPresets; ++n)
    {
        SCOPED_TRACE (n);
        SegmentPointsIcon icon;
        icon.loadBuiltInShape (n);
        const auto points = icon.getPoints();
        ASSERT_EQ ((int) points.size(), expectedCounts[n]);
        EXPECT_EQ (points.front().x, 0);
        EXPECT_EQ (points.back().x, 64);
        EXPECT_EQ (points.front().inHandleX, 0);
        EXPECT_EQ (points.front().inHandleY, 0);
        EXPECT_EQ (points.back().outHandleX, 0);
        EXPECT_EQ (points.back().outHandleY, 0);
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_TRUE (points[i].valid);
            EXPECT_EQ (points[i].segment, 0);
            EXPECT_TRUE (points[i].y >= 0 && points[i].y <= 128);
            if (i > 0)
            {
                EXPECT_GT (points[i].x, points[i - 1].x);
            }
        }
        EXPECT_TRUE (icon.isBuiltIn());
        EXPECT_TRUE (icon.hasShape());
    }
}

TEST (FactorySegmentPresets, TheRiseAndTheArchReadTheirFieldsExactly)
{
    SegmentPointsIcon rise;
    rise.loadBuiltInShape (0);
    const auto r = rise.getPoints();
    EXPECT_EQ (r[0].y, 128);
    EXPECT_EQ (r[0].outHandleX, 23);
    EXPECT_EQ (r[0].outHandleY, 128);
    EXPECT_EQ (r[1].y, 0);
    EXPECT_EQ (r[1].inHandleX, 40);
    EXPECT_EQ (r[1].inHandleY, 0);

    SegmentPointsIcon arch;
    arch.loadBuiltInShape (2);
    const auto a = arch.getPoints();
    EXPECT_EQ (a[1].x, 32);
    EXPECT_EQ (a[1].y, 0); // the middle point reaches the top, value 1
    EXPECT_EQ (a[1].outHandleX, 32);
    EXPECT_EQ (a[1].outHandleY, 66);
}

TEST_F (SegmentPointsIconTest, NeverHoldsMoreThanItsTwentyFiveSlots)
{
    SegmentShape merged;
    for (int i = 0; i < 40; ++i)
        merged.push_back (record (i, 64));

    icon.setPoints (merged);
    const auto points = icon.getPoints();
    ASSERT_EQ (points.size(), 25u);
    EXPECT_EQ (points.back().x, 24);
    paint (view, 2.0f); // reads only the slots it has
}

TEST_F (SegmentPointsIconTest, ReleaseTogglesTheSelectionWithAnyButton)
{
    icon.loadBuiltInShape (1);
    MouseEventSender mouse (icon);

    mouse.click ({ 8, 8 });
    EXPECT_TRUE (icon.isSelected());
    // A right click on a built-in icon offers no menu: its release toggles like a left click.
    mouse.click ({ 8, 8 }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE (icon.isSelected());

    ASSERT_EQ (recorder.messages.size(), 2u);
    EXPECT_EQ (recorder.messages[0].kind, Kind::changed);
    EXPECT_EQ (recorder.messages[0].value, 1.0f);
    EXPECT_EQ (recorder.messages[1].value, 0.0f);
    EXPECT_EQ (recorder.messages[1].source, &icon);
}

TEST_F (SegmentPointsIconTest, UserIconsWithoutAShapeOfferNoMenuAndCanBeSelected)
{
    MouseEventSender mouse (icon);
    for (int count : { 0, 1 })
    {
        SCOPED_TRACE (count);
        icon.setPoints (SegmentShape ((size_t) count, record (0, 0)));
        EXPECT_FALSE (icon.hasShape());
        mouse.click ({ 8, 8 }, juce::ModifierKeys::rightButtonModifier); // returns: no modal menu
        EXPECT_TRUE (icon.isSelected());
        mouse.click ({ 8, 8 });
    }
}

TEST_F (SegmentPointsIconTest, DeleteEmptiesTheIconAndReportsTheDeselectionFirst)
{
    icon.setPoints ({ record (0, 128), record (64, 0) });
    MouseEventSender mouse (icon);
    mouse.hover ({ 8, 8 });
    mouse.click ({ 8, 8 });
    recorder.clear();

    icon.handleDeleteMenuResult (0); // dismissed
    EXPECT_TRUE (icon.hasShape());
    EXPECT_TRUE (recorder.messages.empty());

    icon.handleDeleteMenuResult (SegmentPointsIcon::deleteItemId);
    EXPECT_FALSE (icon.hasShape());
    EXPECT_FALSE (icon.isSelected());
    EXPECT_FALSE (icon.isHovered());
    ASSERT_EQ (recorder.messages.size(), 2u);
    EXPECT_EQ (recorder.messages[0].kind, Kind::changed);
    EXPECT_EQ (recorder.messages[0].value, 0.0f);
    EXPECT_EQ (recorder.messages[1].kind, Kind::text);
    EXPECT_EQ (recorder.messages[1].text, ComponentMessages::deleted);
}

TEST_F (SegmentPointsIconTest, AnIconClosedWhileItsMenuIsOpenIsLeftAlone)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the menu needs a display";

    auto owner = std::make_unique<IconOnPanel>();
    owner->icon.setPoints ({ record (0, 128), record (64, 0) });
    OnScreenHost host (*owner);
    MessageRecorder ownRecorder;
    owner->icon.addListener (&ownRecorder);

    // While the menu's modal loop runs, the host closes the window.
    juce::MessageManager::callAsync (
        [&owner]
        {
            owner.reset();
            juce::PopupMenu::dismissAllActiveMenus();
        });
    MouseEventSender (owner->icon).press ({ 8, 8 }, juce::ModifierKeys::rightButtonModifier);

    EXPECT_EQ (owner, nullptr);
    EXPECT_TRUE (ownRecorder.messages.empty());
}

TEST_F (SegmentPointsIconTest, StrokeColourFollowsHoverAndSelection)
{
    icon.loadBuiltInShape (2); // the arch: its peak at (32, 0) draws at x 8, row 0
    const auto background = juce::Colour (Palette::panelBackground);
    MouseEventSender mouse (icon);

    struct Case
    {
        bool hovered, selected;
        juce::Colour stroke;
        const char* name;
    };
    const Case cases[] = {
        { false, false, juce::Colour (0x7fffffffu), "idle" },
        { true, false, juce::Colours::white, "hovered" },
        { false, true, juce::Colour (Palette::accent), "selected" },
        { true, true, juce::Colour (Palette::accent), "hovered-selected" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.hovered)
            mouse.hover ({ 8, 8 });
        else
            mouse.leave();
        if (c.selected != icon.isSelected())
            mouse.release ({ 8, 8 });

        const auto image = snapshot (view, juce::String ("segment-icon-") + c.name, 4.0f);
        EXPECT_TRUE (
            colourNear (mostDifferentPixel (image, { 28, 0, 8, 4 }, background), blended (background, c.stroke), 24));
        // The arch's ends stand at the bottom corners, nothing is drawn above them.
        EXPECT_FALSE (anyPixelDiffers (image, { 0, 0, 4, 16 }, background, 2));
    }
}

TEST_F (SegmentPointsIconTest, AnEmptyIconDrawsNothing)
{
    icon.setPoints ({ record (0, 0) });
    EXPECT_FALSE (
        anyPixelDiffers (paint (view, 2.0f), view.getLocalBounds() * 2, juce::Colour (Palette::panelBackground)));
}
