/*
 * Paints a gallery of widgets in the look and feel at two scales and saves the images for viewing.
 * The gallery sets its children up in its constructor and places them at fixed design positions in
 * resized(); popup menus are imitated by a component that calls the drawing methods itself, since
 * a real one would need its own window. The test then checks the image size, the saved file and
 * two landmark pixels, whose coordinates depend on that layout.
 */
#include "LookAndFeelFixture.h"
#include "Palette.h"

using namespace EditorTestBench;

namespace
{
// A popup menu's look without a menu window: background, header, items and a
// separator, drawn by the look and feel's own methods.
struct MenuSample : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        // No look and feel is set on this component or its parent, so this finds the default that
        // the fixture installed.
        auto& lf = getLookAndFeel();
        lf.drawPopupMenuBackground (g, getWidth(), getHeight());

        // Each removeFromTop below cuts a strip off this area, so the rows stack downwards. At the
        // gallery's height of 112, 108 remain after the margins, and the header, five items and
        // separator use 20 + 5 * 12 + 6 = 86.
        auto area = getLocalBounds().reduced (0, 2);
        lf.drawPopupMenuSectionHeader (g, area.removeFromTop (20), "SECTION");

        // The five flags are all bool, so a swapped pair in the table would still compile; their
        // order here must match the rows.
        struct Item
        {
            const char* text;
            bool separator, active, highlighted, ticked, subMenu;
        };
        const Item items[] = {
            { "plain item", false, true, false, false, false },
            { "ticked item", false, true, false, true, false },
            { "highlighted", false, true, true, false, false },
            { "inactive", false, false, false, false, false },
            { "", true, true, false, false, false },
            { "submenu", false, true, false, false, true },
        };
        // The empty shortcut text and the two null pointers stand for no shortcut, no icon and no
        // text colour of the item's own.
        for (const auto& item : items)
            lf.drawPopupMenuItem (g, area.removeFromTop (item.separator ? 6 : 12), item.separator, item.active,
                                  item.highlighted, item.ticked, item.subMenu, item.text, {}, nullptr, nullptr);
    }
};

// Every widget these look and feel methods style, side by side.
struct Gallery : juce::Component
{
    Gallery()
    {
        plain.setButtonText ("PLAIN");
        toggling.setButtonText ("TOGGLE ON");
        toggling.setClickingTogglesState (true);
        toggling.setToggleState (true, juce::dontSendNotification);
        togglingOff.setButtonText ("TOGGLE OFF");
        togglingOff.setClickingTogglesState (true);
        disabled.setButtonText ("DISABLED");
        disabled.setEnabled (false);

        lampOn.setToggleState (true, juce::dontSendNotification);
        lampDisabled.setEnabled (false);

        for (auto* knob : { &largeKnob, &symmetricKnob, &smallKnob })
            knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        largeKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // A slider's default range is 0 to 10, so this one stands at 70 % of its travel.
        largeKnob.setValue (7.0);
        // The range must come before the value: within the default range, -0.4 would be clipped to
        // 0.
        symmetricKnob.setRange (-1.0, 1.0);
        symmetricKnob.setValue (-0.4);
        symmetricKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        smallKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        smallKnob.setValue (3.0);

        caption.setColour (juce::Label::textColourId, juce::Colour (Palette::dimCaption));
        filledLabel.setColour (juce::Label::backgroundColourId, juce::Colour (Palette::controlBody));

        for (auto* box : { &combo, &editableCombo, &disabledCombo })
        {
            box->addItem ("1/16", 1);
            box->addItem ("1/8", 2);
            // The items must exist before one is selected by id. Ids start at 1 because 0 means
            // that nothing is selected.
            box->setSelectedId (1, juce::dontSendNotification);
        }
        editableCombo.setEditableText (true);
        disabledCombo.setEnabled (false);

        field.setText ("F0 7F 00 F7");
        // The limits come first, since the current range is constrained to them. The second
        // argument below is a size, so the thumb covers 20 to 50 of 100.
        scrollBar.setRangeLimits (0.0, 100.0);
        scrollBar.setCurrentRange (20.0, 30.0);

        // The list names its element type because the pointers are of different classes and no
        // common type could be deduced. The children stay members of the gallery; adding them
        // passes no ownership.
        for (auto* c : std::initializer_list<juce::Component*> {
                 &plain, &toggling, &togglingOff, &disabled, &lampOn, &lampOff, &lampDisabled, &largeKnob,
                 &symmetricKnob, &smallKnob, &caption, &filledLabel, &combo, &editableCombo, &disabledCombo, &field,
                 &scrollBar, &menu })
            addAndMakeVisible (c);

        // This triggers resized(), without which the children would keep empty bounds and not be
        // painted.
        setSize (400, 200);
    }

    // The test's landmarks follow from these positions: moving the toggling button or the first
    // lamp means moving the matching probe too.
    void resized() override
    {
        plain.setBounds (10, 10, 70, 20);
        toggling.setBounds (90, 10, 70, 20);
        togglingOff.setBounds (170, 10, 70, 20);
        disabled.setBounds (250, 10, 70, 20);
        lampOn.setBounds (10, 40, 70, 14);
        lampOff.setBounds (90, 40, 70, 14);
        lampDisabled.setBounds (170, 40, 80, 14);
        largeKnob.setBounds (10, 60, 40, 40);
        symmetricKnob.setBounds (60, 60, 40, 40);
        smallKnob.setBounds (110, 66, 28, 28);
        caption.setBounds (150, 62, 90, 14);
        filledLabel.setBounds (150, 80, 90, 16);
        combo.setBounds (10, 110, 64, 13);
        editableCombo.setBounds (84, 110, 64, 13);
        disabledCombo.setBounds (158, 110, 64, 13);
        field.setBounds (10, 132, 120, 16);
        scrollBar.setBounds (232, 110, 12, 80);
        menu.setBounds (260, 40, 130, 112);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Palette::panelBackground)); }

    juce::TextButton plain, toggling, togglingOff, disabled;
    juce::ToggleButton lampOn { "SNAP H" }, lampOff { "SNAP V" }, lampDisabled { "DISABLED" };
    juce::Slider largeKnob, symmetricKnob, smallKnob;
    juce::Label caption { {}, "CAPTION" }, filledLabel { {}, "LANE TITLE" };
    juce::ComboBox combo, editableCombo, disabledCombo;
    juce::TextEditor field;
    // True makes the bar vertical, in keeping with its bounds of 12 by 80.
    juce::ScrollBar scrollBar { true };
    MenuSample menu;
};
} // namespace

TEST_F (LookAndFeelTest, GallerySnapshotsAtScaleOneAndTwo)
{
    Gallery gallery;

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = snapshot (gallery, "gallery-x" + juce::String ((int) scale), scale);
        // A wrong size ends the test here, before the probes read pixels at scaled positions.
        ASSERT_EQ (image.getWidth(), (int) (400 * scale));
        EXPECT_TRUE (snapshotFolder().getChildFile ("gallery-x" + juce::String ((int) scale) + ".png").existsAsFile());

        // A few landmarks, in design units scaled: a toggling button's accent
        // fill and the lit lamp.
        EXPECT_TRUE (pixelNear (image, (int) (93 * scale), (int) (20 * scale), juce::Colour (Palette::accent), 3));
        // The lamp sits at (10, 40), so the probe is 5.5 across and 4.5 down inside it. Truncation
        // gives pixel (15, 44) at scale one and (31, 89) at scale two.
        EXPECT_TRUE (
            pixelNear (image, (int) (15.5f * scale), (int) (44.5f * scale), juce::Colour (Palette::accent), 3));
    }
}
