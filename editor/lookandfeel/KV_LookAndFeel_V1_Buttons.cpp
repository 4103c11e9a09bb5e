#include "KV_LookAndFeel_V1.h"

#include "Palette.h"

namespace
{
// The framework's V2 rule for a button's fill: more saturated while it has the
// keyboard focus, shifted lighter or darker while hovered or pressed.
juce::Colour buttonBaseColour (juce::Colour colour, bool hasFocus, bool isMouseOver, bool isDown)
{
    const auto base = colour.withMultipliedSaturation (hasFocus ? 1.3f : 0.9f);

    if (isDown)
        return base.contrasting (0.2f);
    if (isMouseOver)
        return base.contrasting (0.1f);
    return base;
}

constexpr float lampSize = 9.0f;
} // namespace

void KV_LookAndFeel_V1::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool isMouseOverButton,
                                              bool isButtonDown)
{
    juce::Colour fill;

    // A toggling text button always shows its on colour: only its text tells
    // on from off.
    if (button.getClickingTogglesState())
    {
        fill = button.findColour (juce::TextButton::buttonOnColourId);
    }
    else
    {
        fill = buttonBaseColour (backgroundColour, button.hasKeyboardFocus (true), isMouseOverButton, isButtonDown);

        if (! button.isEnabled())
            fill = fill.withMultipliedAlpha (0.5f);
    }

    g.setColour (fill);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight(), 3.0f);
}

juce::Font KV_LookAndFeel_V1::getTextButtonFont (juce::TextButton&, int)
{
    return juce::Font (fontHeight);
}

void KV_LookAndFeel_V1::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));

    const auto colourId =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const int cornerSize = juce::jmin (button.getWidth(), button.getHeight()) / 2;
    const int maxIndent = (int) fontHeight;
    const int leftIndent = juce::jmin (maxIndent, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (maxIndent, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));

    // Maximum line count 0 keeps the text on one line, squeezed when too wide.
    g.drawFittedText (button.getButtonText(), leftIndent, yIndent, button.getWidth() - leftIndent - rightIndent,
                      button.getHeight() - yIndent * 2, juce::Justification::centred, 0);
}

void KV_LookAndFeel_V1::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton,
                                          bool isButtonDown)
{
    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - lampSize) * 0.5f, lampSize, lampSize,
                 button.getToggleState(), button.isEnabled(), isMouseOverButton, isButtonDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (fontHeight);

    if (! button.isEnabled())
        g.setOpacity (0.5f);

    g.drawFittedText (button.getButtonText(), 14, 0, button.getWidth() - 16, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

void KV_LookAndFeel_V1::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float, bool ticked, bool,
                                     bool, bool)
{
    // A lamp of fixed size in the top-left corner, whatever bounds and states
    // the framework passes: a shaded ring and a centre that lights when ticked.
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff1c2024), 1.0f, 1.0f, juce::Colour (0xff67727e), 10.0f, 10.0f, false));
    g.fillEllipse (1.0f, 0.0f, lampSize, lampSize);

    g.setColour (juce::Colour (ticked ? Palette::accent : 0xa8000000));
    g.fillEllipse (2.5f, 1.5f, 6.0f, 6.0f);
}
