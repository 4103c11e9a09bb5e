#include "KV_LookAndFeel_V1.h"

#include "EmbeddedTypefaces.h"
#include "Palette.h"

namespace
{
struct ColourSetting
{
    int id;
    juce::uint32 argb;
};

// Only the ids whose values differ from juce::LookAndFeel_V2's table, listed in
// that table's order; every other id keeps the base's value.
constexpr ColourSetting colourTable[] = {
    { juce::TextButton::buttonColourId, Palette::controlBody },
    { juce::TextButton::buttonOnColourId, Palette::accent },
    { juce::TextButton::textColourOffId, Palette::text },
    { juce::ToggleButton::textColourId, Palette::text },
    { juce::TextEditor::backgroundColourId, 0x19ffffff },
    { juce::TextEditor::textColourId, 0xffffffff },
    { juce::TextEditor::highlightColourId, 0x804dc1eb },
    { juce::TextEditor::highlightedTextColourId, 0xffffffff },
    { juce::TextEditor::focusedOutlineColourId, Palette::text },
    { juce::TextEditor::shadowColourId, 0x00000000 },
    { juce::CaretComponent::caretColourId, 0xffffffff },
    { juce::Label::textColourId, Palette::text },
    { juce::ScrollBar::backgroundColourId, 0x37000000 },
    { juce::ScrollBar::thumbColourId, Palette::controlBody },
    { juce::PopupMenu::backgroundColourId, 0xfe3b3f44 },
    { juce::PopupMenu::textColourId, Palette::text },
    { juce::PopupMenu::headerTextColourId, 0x4dffffff },
    { juce::PopupMenu::highlightedTextColourId, 0xff000000 },
    { juce::PopupMenu::highlightedBackgroundColourId, 0xbe4dc1eb },
    { juce::ComboBox::outlineColourId, 0x00485056 },
    { juce::ComboBox::textColourId, Palette::text },
    { juce::ComboBox::backgroundColourId, Palette::controlBody },
    { juce::TextPropertyComponent::outlineColourId, 0x00485056 },
    { juce::BooleanPropertyComponent::outlineColourId, 0x00485056 },
    { juce::ListBox::outlineColourId, 0x00485056 },
    { juce::Slider::thumbColourId, Palette::text },
    { juce::Slider::textBoxTextColourId, Palette::text },
    { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
    { juce::Slider::textBoxOutlineColourId, 0x00485056 },
};
} // namespace

KV_LookAndFeel_V1::KV_LookAndFeel_V1()
{
    for (const auto& setting : colourTable)
        setColour (setting.id, juce::Colour (setting.argb));
}

juce::Typeface::Ptr KV_LookAndFeel_V1::getTypefaceForFont (const juce::Font& font)
{
    // Exact, case-sensitive: only the display face's own name reaches it; the
    // framework's default names and "Bitstream_Mono" all get the mono face.
    const bool wantsDisplayFace = font.getTypefaceName() == displayFaceName;
    return EmbeddedTypefaces::createTypeface (wantsDisplayFace ? EmbeddedTypefaces::condensedDisplay()
                                                               : EmbeddedTypefaces::monospaced());
}

//==============================================================================
KV_LookAndFeel_V1::SliderLabelComp::SliderLabelComp() : juce::Label ({}, {}) {}

void KV_LookAndFeel_V1::SliderLabelComp::mouseEnter (const juce::MouseEvent&)
{
    // The label holds no slider colour of its own, so this is the look and feel's.
    setColour (juce::Label::textColourId, findColour (juce::Slider::textBoxTextColourId));
}

void KV_LookAndFeel_V1::SliderLabelComp::mouseExit (const juce::MouseEvent&)
{
    setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
}

//==============================================================================
void KV_LookAndFeel_V1::drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>&,
                                    const juce::Rectangle<float>&)
{
    // Only the bubble's own content shows.
}

void KV_LookAndFeel_V1::drawResizableFrame (juce::Graphics&, int, int, const juce::BorderSize<int>&)
{
    // No component of the editor shows a resizable frame.
}
