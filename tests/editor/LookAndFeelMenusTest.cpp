/*
 * Draws combo boxes, text fields, popup menu items and scroll bars, reads the pixels back and
 * compares them with expected colours. It also asks the look-and-feel directly for fonts, item
 * sizes and the parent a menu should open in. Complete components are rendered through snapshot or
 * paint, while single drawing calls on the fixture's lookAndFeel go through drawInto. Expected
 * colours of translucent layers are composed with blended and compared within a small tolerance
 * per channel, because edges and rounding vary. The test that opens a real menu needs a display
 * and skips itself without one.
 */
#include "LookAndFeelFixture.h"
#include "Palette.h"

using namespace EditorTestBench;

namespace
{
// The image starts cleared to transparent, so a pixel that draw never touches keeps alpha 0. The
// margin and corner checks below depend on that.
juce::Image drawInto (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

// Searches the direct children only and returns the first label, or null when there is none. The
// box keeps ownership, so callers must not delete the result.
juce::Label* textLabelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}
} // namespace

//==============================================================================
// Combo boxes

TEST_F (LookAndFeelTest, ComboBoxArrowAndEditableMark)
{
    struct Case
    {
        const char* name;
        bool editable, enabled;
    };
    const Case table[] = { { "plain", false, true }, { "editable", true, true }, { "disabled", false, false } };

    const juce::Colour body (Palette::controlBody);
    // Black at alpha 0x99 is 153 / 255 = 0.6, so the arrow keeps about 40 percent of the body's
    // brightness.
    const auto arrow = blended (body, juce::Colour (0x99000000));

    for (const auto& c : table)
    {
        juce::ComboBox box;
        box.setSize (64, 13);
        box.addItem ("ONE", 1);
        box.setEditableText (c.editable);
        box.setEnabled (c.enabled);

        const auto image = snapshot (box, juce::String ("combo-") + c.name);

        // Flat body, no outline.
        EXPECT_TRUE (pixelNear (image, 20, 0, body, 3)) << c.name;
        // The arrow lies in the square x 51..64 at the right end.
        EXPECT_TRUE (pixelNear (image, 57, 5, c.enabled ? arrow : body, 4)) << c.name;
        // This binds the boxes that are not editable: their strip x 46..50 must be flat. For an
        // editable box the second operand is false and the check passes, since the crescent may
        // reach into x 48..50.
        EXPECT_FALSE (anyPixelDiffers (image, { 46, 0, 5, 13 }, body, 3) && ! c.editable) << c.name;
        // The crescent of an editable box: the right edge of a circle at x 38.
        EXPECT_EQ (anyPixelDiffers (image, { 48, 3, 3, 7 }, body, 3), c.editable) << c.name;
    }
}

TEST_F (LookAndFeelTest, ComboBoxTextSitsLeftOfTheArrowInTheSmallFont)
{
    juce::ComboBox box;
    box.setSize (64, 13);
    box.addItem ("1/16", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.resized();

    auto* label = textLabelOf (box);
    ASSERT_NE (label, nullptr);
    // The arrow takes a square as wide as the box is high, so the label gets 64 - 13 = 51 pixels
    // of width and the full height.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 0, 51, 13));
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 11.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (box).getHeight(), 11.0f);
    snapshot (box, "combo-with-text");
}

//==============================================================================
// Text fields

TEST_F (LookAndFeelTest, TextFieldTypesInWhiteWhateverItsOwnerSet)
{
    juce::TextEditor editor;
    editor.setSize (80, 16);
    // Red is set on purpose as a colour the field must not keep. The checks after the first paint
    // would prove nothing if the owner's colours already matched.
    editor.setColour (juce::TextEditor::textColourId, juce::Colours::red);
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colours::red);

    paint (editor); // the first paint restores the editor's colours
    EXPECT_EQ (editor.findColour (juce::TextEditor::textColourId), juce::Colours::white);
    EXPECT_EQ (editor.findColour (juce::TextEditor::highlightColourId), juce::Colour (0x804dc1eb));
    EXPECT_EQ (editor.findColour (juce::TextEditor::highlightedTextColourId), juce::Colours::white);

    // JUCE gives inserted text the editor's text colour of that moment, so the typing has to come
    // after the paint that brought back white.
    editor.insertTextAtCaret ("HHHH");
    const auto image = snapshot (editor, "text-field");
    // White at alpha 0x19 is about 0.1, which lifts the control body slightly to the grey of the
    // field.
    const auto field = blended (juce::Colour (Palette::controlBody), juce::Colour (0x19ffffff));

    EXPECT_TRUE (pixelNear (image, 70, 8, field, 3)) << "grey field";
    EXPECT_TRUE (pixelNear (image, 40, 0, field, 3)) << "no outline";
    EXPECT_LT (pixelAt (image, 0, 0).getAlpha(), 0x40) << "rounded corner";
    // Glyph edges are mixed with the field by antialiasing. The pixel furthest from the field
    // colour is the one closest to full coverage, so it stands for the text colour.
    const auto text = mostDifferentPixel (image, { 0, 0, 40, 16 }, field);
    EXPECT_TRUE (colourNear (text, juce::Colours::white, 40)) << "typed text is white, not red";
    // The tolerance of 40 above would still let a reddish tint through; this holds red and green
    // within 20 of each other.
    EXPECT_LT (std::abs (text.getRed() - text.getGreen()), 20);
}

//==============================================================================
// Popup menus

TEST_F (LookAndFeelTest, PopupMenuItemColoursAndTextPosition)
{
    struct Case
    {
        const char* name;
        bool active, highlighted, ticked;
        juce::Colour background; // at (3, 1), the item's top-left inside its margins
        juce::Colour text;       // of the fully covered text pixels
    };
    const auto none = juce::Colours::transparentBlack;
    const auto highlight = juce::Colour (0xbe4dc1eb);
    const Case table[] = {
        { "plain", true, false, false, none, juce::Colour (Palette::text) },
        { "ticked", true, false, true, none, juce::Colour (Palette::accent) },
        { "highlighted", true, true, false, highlight, juce::Colours::black },
        { "highlighted-ticked", true, true, true, highlight, juce::Colours::black },
        { "inactive", false, false, false, none, juce::Colour (Palette::text).withAlpha (0.3f) },
    };

    for (const auto& c : table)
    {
        const auto image =
            drawInto (100, 12,
                      [&] (juce::Graphics& g)
                      {
                          // After the area the flags are separator, active, highlighted, ticked
                          // and submenu. The last two pointers are the icon and a text colour
                          // override, both absent here.
                          lookAndFeel.drawPopupMenuItem (g, { 0, 0, 100, 12 }, false, c.active, c.highlighted, c.ticked,
                                                         false, "item", {}, nullptr, nullptr);
                      });
        saveSnapshot (image, juce::String ("menu-item-") + c.name);

        EXPECT_TRUE (pixelNear (image, 3, 1, c.background, 3)) << c.name;
        // The probes sit in the left margin at middle height and in the top margin at middle
        // width. A highlight filling the whole 100 by 12 area would colour both, whereas the
        // reduced area is (3, 1, 94, 10).
        EXPECT_EQ (pixelAt (image, 2, 6).getAlpha(), 0) << c.name << ": 3 pixel margin";
        EXPECT_EQ (pixelAt (image, 50, 0).getAlpha(), 0) << c.name << ": 1 pixel margin";

        // No tick mark or icon: nothing but the background left of x 15.
        EXPECT_FALSE (anyPixelDiffers (image, { 3, 1, 12, 10 }, c.background, 3)) << c.name;
        const auto text = boundsOfPixelsDiffering (image, { 3, 1, 94, 10 }, c.background, 3);
        ASSERT_FALSE (text.isEmpty()) << c.name;
        // Together with the check above, which keeps x 3..14 free of text, this pins the first
        // text column to x 15 or 16.
        EXPECT_LE (text.getX(), 16) << c.name;

        const auto strongest = mostDifferentPixel (image, text, c.background);
        // On a transparent background the image holds the text's own colour and alpha, such as 0.3
        // for the inactive item. On the highlight the black text is composited over it, so the
        // blend of both is expected.
        const auto expectedText = c.background.isTransparent() ? c.text : blended (c.background, c.text);
        EXPECT_TRUE (colourNear (strongest, expectedText, 16)) << c.name;
    }
}

// Compares two renderings of the same item pixel by pixel instead of reading letters, so the
// result does not depend on the shapes of the font in use.
TEST_F (LookAndFeelTest, PopupMenuItemTextIsUpperCase)
{
    const auto draw = [this] (const juce::String& text)
    {
        return drawInto (100, 12,
                         [&] (juce::Graphics& g)
                         {
                             lookAndFeel.drawPopupMenuItem (g, { 0, 0, 100, 12 }, false, true, false, false, false,
                                                            text, {}, nullptr, nullptr);
                         });
    };
    const auto lower = draw ("midi cc"), upper = draw ("MIDI CC");
    int differing = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 100; ++x)
            differing += lower.getPixelAt (x, y) != upper.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST_F (LookAndFeelTest, PopupMenuSeparatorIsAnEngravedLine)
{
    const auto image = drawInto (100, 10,
                                 [this] (juce::Graphics& g) {
                                     lookAndFeel.drawPopupMenuItem (g, { 0, 0, 100, 10 }, true, true, false, false,
                                                                    false, {}, {}, nullptr, nullptr);
                                 });
    // In a height of 10 the two rows meet at the middle, y 5: black at alpha 0.2 in row 4 and
    // white at alpha 0.4 in row 5.
    EXPECT_TRUE (pixelNear (image, 50, 4, juce::Colour (0x33000000)));
    EXPECT_TRUE (pixelNear (image, 50, 5, juce::Colour (0x66ffffff)));
    // Rows 3 and 6 must be empty, which makes the line exactly two pixels thick.
    EXPECT_EQ (pixelAt (image, 50, 3).getAlpha(), 0);
    EXPECT_EQ (pixelAt (image, 50, 6).getAlpha(), 0);
    // With 5 pixels taken off each end of the 100, the line covers x 5..94, so 4 and 95 are the
    // first clear columns.
    EXPECT_EQ (pixelAt (image, 4, 4).getAlpha(), 0) << "reduced by 5 on the left";
    EXPECT_EQ (pixelAt (image, 95, 4).getAlpha(), 0) << "reduced by 5 on the right";
}

TEST_F (LookAndFeelTest, PopupMenuSubmenuArrowAndShortcut)
{
    const auto image = drawInto (120, 12,
                                 [this] (juce::Graphics& g)
                                 {
                                     lookAndFeel.drawPopupMenuItem (g, { 0, 0, 120, 12 }, false, true, false, false,
                                                                    true, "MORE", "Ctrl+M", nullptr, nullptr);
                                 });
    saveSnapshot (image, "menu-item-submenu");
    // The arrow sits at the right end, inside the 3 pixel margin.
    EXPECT_TRUE (anyPixelDiffers (image, { 108, 3, 9, 6 }, juce::Colours::transparentBlack, 3));
    // The margin is x 117..119, as 120 - 3 = 117. With a tolerance of 0 even a faint antialiased
    // pixel in it fails.
    EXPECT_FALSE (anyPixelDiffers (image, { 117, 0, 3, 12 }, juce::Colours::transparentBlack, 0));
}

TEST_F (LookAndFeelTest, PopupMenuSectionHeaderAndBackground)
{
    const auto header = drawInto (100, 24,
                                  [this] (juce::Graphics& g) {
                                      lookAndFeel.drawPopupMenuSectionHeader (g, { 0, 0, 100, 24 }, "PRESETS");
                                  });
    saveSnapshot (header, "menu-header");
    // A tolerance of 0 counts the palest antialiased edge as text, so these are the outermost
    // bounds that the following limits apply to.
    const auto text = boundsOfPixelsDiffering (header, header.getBounds(), juce::Colours::transparentBlack, 0);
    ASSERT_FALSE (text.isEmpty());
    EXPECT_GE (text.getX(), 6);
    EXPECT_LE (text.getX(), 8);
    EXPECT_GE (text.getY(), 6);
    // getBottom is the row after the last one covered, and 6 + 13 = 19.
    EXPECT_LE (text.getBottom(), 19) << "inside (6, 6, width - 2, 13), bottom-left";
    // Alpha 0x4d is 77 of 255, about 0.3.
    EXPECT_NEAR (mostDifferentPixel (header, text, juce::Colours::transparentBlack).getAlpha(), 0x4d, 6);

    const auto panel =
        drawInto (60, 40, [this] (juce::Graphics& g) { lookAndFeel.drawPopupMenuBackground (g, 60, 40); });
    EXPECT_TRUE (pixelNear (panel, 0, 20, juce::Colour (0xbe000000))) << "dark rim";
    // The fill at alpha 0xfe lies over the rim colour and lets almost nothing of it through. The
    // blend's alpha is then set to 0xff, the value an almost opaque stack of both rounds to.
    EXPECT_TRUE (
        pixelNear (panel, 30, 20,
                   blended (juce::Colour (0xbe000000), juce::Colour (0xfe3b3f44)).withAlpha ((juce::uint8) 0xff), 3));
    EXPECT_LT (pixelAt (panel, 0, 0).getAlpha(), 0x40) << "rounded corner";
}

TEST_F (LookAndFeelTest, PopupMenuItemSizes)
{
    struct Case
    {
        juce::String text;
        bool separator;
        // standardHeight is the input, with 0 for no preference; width and height are the expected
        // results.
        int standardHeight, width, height;
    };
    // Text widths depend on the font of the machine, so they are measured here rather than written
    // as numbers. The two sizes are the normal font and the one expected when the standard height
    // is only 8.
    const int textWidth = juce::Font (11.0f).getStringWidth ("Load preset");
    const int smallWidth = juce::Font (8.0f).getStringWidth ("Load preset");
    // A separator is half the standard height in whole pixels, 20 giving 10 and 7 giving 3, and
    // falls back to 10 for 0. Text items stay 12 high and add 24 to the text width; a standard
    // height of 24 leaves the font at 11, while 8 shrinks it.
    const Case table[] = {
        { {}, true, 0, 50, 10 },
        { {}, true, 20, 50, 10 },
        { {}, true, 7, 50, 3 },
        { "Load preset", false, 0, textWidth + 24, 12 },
        { "Load preset", false, 24, textWidth + 24, 12 },
        { "Load preset", false, 8, smallWidth + 24, 12 },
    };

    for (const auto& c : table)
    {
        // No case expects -1, so a size that the call fails to write shows up as a mismatch.
        int width = -1, height = -1;
        lookAndFeel.getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, width, height);
        EXPECT_EQ (width, c.width) << c.text << " separator " << c.separator << " standard " << c.standardHeight;
        EXPECT_EQ (height, c.height) << c.text << " separator " << c.separator << " standard " << c.standardHeight;
    }
    // If both fonts measured the same, the last case could not tell whether the font had shrunk.
    EXPECT_NE (textWidth, smallWidth);
}

TEST_F (LookAndFeelTest, PopupMenusOpenInsideTheScaledContent)
{
    // Children are declared after their parents and so are destroyed first, each leaving its
    // parent while that still exists.
    juce::Component window, editor, rescale, stray, target, lonely, explicitParent;
    rescale.setComponentID (KV_LookAndFeel_V1::menuParentComponentId);
    window.addChildComponent (editor);
    // stray goes in before rescale, so it is the editor's first child. A lookup that took the
    // first child instead of matching the component ID would return the wrong one.
    editor.addChildComponent (stray);
    editor.addChildComponent (rescale);
    rescale.addChildComponent (target);

    // A second tree of the same depth in which no component carries the ID, so the lookup has to
    // come back with null.
    juce::Component otherWindow, otherEditor, otherTarget;
    otherWindow.addChildComponent (otherEditor);
    otherEditor.addChildComponent (otherTarget);

    // The with... calls return changed copies, so none stays empty and every row of the table
    // starts from default options.
    const juce::PopupMenu::Options none;
    struct Case
    {
        const char* name;
        juce::PopupMenu::Options options;
        // Not owned; null leaves the menu without a parent component.
        juce::Component* expected;
    };
    const Case table[] = {
        { "target inside the editor", none.withTargetComponent (&target), &rescale },
        { "the scaled content itself", none.withTargetComponent (&rescale), &rescale },
        { "explicit parent wins", none.withTargetComponent (&target).withParentComponent (&explicitParent),
          &explicitParent },
        { "no target", none, nullptr },
        { "top level without children", none.withTargetComponent (&lonely), nullptr },
        { "no scaled content", none.withTargetComponent (&otherTarget), nullptr },
    };

    for (const auto& c : table)
        EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (c.options), c.expected) << c.name;
}

// A real menu, opened from a combo box inside a scaled content component.
TEST_F (LookAndFeelTest, ComboBoxMenuOpensScaledInsideTheContent)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    // The host window's content is the on-screen host's window, its first
    // child the editor, which holds the scaled content.
    juce::Component editor, rescale;
    editor.setSize (400, 300);
    rescale.setComponentID (KV_LookAndFeel_V1::menuParentComponentId);
    rescale.setBounds (0, 0, 200, 150);
    // 200 by 150 at scale 2 fills the 400 by 300 editor, so design units and screen pixels differ
    // by a factor of two for everything inside rescale.
    rescale.setTransform (juce::AffineTransform::scale (2.0f));
    editor.addAndMakeVisible (rescale);

    juce::ComboBox box;
    box.setBounds (10, 10, 64, 13);
    for (int id = 1; id <= 3; ++id)
        box.addItem ("item " + juce::String (id), id);
    box.setSelectedId (2, juce::dontSendNotification);
    rescale.addAndMakeVisible (box);
    OnScreenHost host (editor); // a menu opens only for a target that is showing

    // The menu is expected to become a child of rescale, so the count is taken just before it
    // opens, when the combo box is already in.
    const int childrenBefore = rescale.getNumChildComponents();
    box.showPopup();
    OnScreenHost::pump (100);

    ASSERT_EQ (rescale.getNumChildComponents(), childrenBefore + 1);
    // A newly added child goes to the end of the list, in front of its siblings, so the last one
    // is the menu.
    auto* menu = rescale.getChildComponent (rescale.getNumChildComponents() - 1);
    EXPECT_FALSE (menu->isOnDesktop());
    snapshot (editor, "combo-menu-open");

    // Three items of 12 pixels and the menu's border, in design units.
    EXPECT_LE (menu->getHeight(), 3 * 12 + 2 * 2 + 4);
    // It grows with the content's scale.
    EXPECT_EQ (menu->getScreenBounds().getHeight(), 2 * menu->getHeight());

    // The menu has to be closed, and the closing handled by the message loop, while box and
    // rescale still exist; both are locals of this test.
    juce::PopupMenu::dismissAllActiveMenus();
    OnScreenHost::pump (100);
}

//==============================================================================
// Scroll bars

TEST_F (LookAndFeelTest, ScrollBarTrackAndThumb)
{
    struct Case
    {
        const char* name;
        bool vertical;
        int width, height;
        // trackProbe lies beyond the thumb, which ends at 50, and thumbProbe lies within it at 35.
        // An x of -1 in outsideProbe means the thin bar has no indent to check.
        juce::Point<int> trackProbe, thumbProbe, outsideProbe;
    };
    // Thumb from 20, 30 long; a bar 16 thick or more gets a 1 pixel indent.
    const Case table[] = {
        { "vertical-12", true, 12, 100, { 0, 80 }, { 1, 35 }, { -1, -1 } },
        { "vertical-16", true, 16, 100, { 1, 80 }, { 2, 35 }, { 0, 80 } },
        { "horizontal-12", false, 100, 12, { 80, 0 }, { 35, 1 }, { -1, -1 } },
        { "horizontal-16", false, 100, 16, { 80, 1 }, { 35, 2 }, { 80, 0 } },
    };
    const auto track = juce::Colour (0x37000000);
    const auto thumb = juce::Colour (Palette::controlBody);

    for (const auto& c : table)
    {
        // The bar only lends its colours. Size and thumb position are passed to the drawing call,
        // so it needs no bounds or range of its own.
        juce::ScrollBar bar (c.vertical);
        const auto image =
            drawInto (c.width, c.height,
                      [&] (juce::Graphics& g) {
                          // The thumb's start and length are followed by the mouse-over and
                          // mouse-down flags, both off.
                          lookAndFeel.drawScrollbar (g, bar, 0, 0, c.width, c.height, c.vertical, 20, 30, false, false);
                      });
        saveSnapshot (image, juce::String ("scrollbar-") + c.name);

        EXPECT_TRUE (pixelNear (image, c.trackProbe.x, c.trackProbe.y, track, 3)) << c.name;
        EXPECT_TRUE (pixelNear (image, c.thumbProbe.x, c.thumbProbe.y, blended (track, thumb), 3)) << c.name;
        if (c.outsideProbe.x >= 0)
        {
            EXPECT_EQ (pixelAt (image, c.outsideProbe.x, c.outsideProbe.y).getAlpha(), 0) << c.name;
        }
        // Rounded ends: the corner pixel of the track stays (mostly) clear.
        EXPECT_LT (pixelAt (image, c.width - 1, c.height - 1).getAlpha(), 0x20) << c.name;
    }

    EXPECT_FALSE (lookAndFeel.areScrollbarButtonsVisible());
}

TEST_F (LookAndFeelTest, TranslucentThumbIsDenserOnItsRightHalf)
{
    juce::ScrollBar bar (true);
    // The thumb must be translucent here: an opaque one would reach alpha 255 on both halves and
    // show no difference.
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80ffffff));
    // With a clear track, the alpha read below comes from the thumb alone.
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    const auto image = drawInto (12, 100,
                                 [&] (juce::Graphics& g)
                                 { lookAndFeel.drawScrollbar (g, bar, 0, 0, 12, 100, true, 20, 40, false, false); });
    // The thumb covers y 20..59, so row 40 is well inside it, and x 3 and x 8 lie on either side
    // of the bar's middle at 6. The 40 steps of alpha rule out a mere rounding difference.
    EXPECT_GT (pixelAt (image, 8, 40).getAlpha(), pixelAt (image, 3, 40).getAlpha() + 40);
}
