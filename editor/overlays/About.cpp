/*
 * Lays out a fixed panel with a credits label, a version label and a link as child components, and
 * paints the background, a divider and two marks beneath them. The constructor creates the
 * children, and its size call then runs the layout, which uses all three. The link's address comes
 * from a static method that joins the server setting with the escaped version text.
 */
#include "overlays/About.h"

#include "Marks.h"
#include "Palette.h"
#include "PluginVersion.h"

#ifndef TIDEWELL_UPDATE_SERVER
#define TIDEWELL_UPDATE_SERVER "https://www.example.com/"
#endif

namespace
{
// The whole text, line breaks included, is the lookup key for its translation, so a changed
// character here needs the same change in any translation table.
const char* const creditsText = "TIDEWELL\n"
                                "FOUR-LANE CONTROL SIGNAL SEQUENCER\n"
                                "\n"
                                "DESIGN AND DEVELOPMENT: KORVALE\n"
                                "\n"
                                "BUILT WITH THE JUCE FRAMEWORK.\n"
                                "TYPEFACES: BITSTREAM VERA SANS MONO\n"
                                "AND OSP-DIN.";

std::unique_ptr<juce::Label> makeOverlayLabel (const juce::String& text, juce::Justification justification)
{
    auto label = std::make_unique<juce::Label> ("new label", text);
    label->setFont (juce::Font (11.0f, juce::Font::plain));
    label->setJustificationType (justification);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colour (Palette::dimOverlayText));
    label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    return label;
}

// Fills in whatever colour is current on g. Proportions are kept, so the tighter side of the box
// decides the scale: a mark six times as wide as high in a 140 by 26 box becomes 140 by about
// 23.3, centred.
void fillMark (juce::Graphics& g, const juce::Path& mark, juce::Rectangle<float> box)
{
    g.fillPath (mark, mark.getTransformToScaleToFit (box, true, juce::Justification::centred));
}
} // namespace

juce::URL About::updatePageUrl()
{
    // Built from text so that the query becomes a URL parameter.
    const juce::String server = juce::String (TIDEWELL_UPDATE_SERVER).trimCharactersAtEnd ("/");
    // The server text has lost its trailing slashes, so exactly one slash joins the two parts.
    // Escaping keeps a "+" or "&" in the version from being read as query syntax.
    return juce::URL (server +
                      "/tidewell/check_update.php?myversion=" + juce::URL::addEscapeChars (pluginVersionString, true));
}

About::About()
{
    creditsLabel = makeOverlayLabel (TRANS (creditsText), juce::Justification::bottomLeft);
    addAndMakeVisible (*creditsLabel);

    versionLabel = makeOverlayLabel ({}, juce::Justification::topLeft);
    addAndMakeVisible (*versionLabel);

    // The target is given at construction: assigning a URL later copies its
    // empty post data through a null pointer inside the framework.
    updateLink = std::make_unique<juce::HyperlinkButton> (TRANS ("CHECK FOR UPDATES"), updatePageUrl());
    updateLink->setColour (juce::HyperlinkButton::textColourId, juce::Colour (Palette::accent));
    addAndMakeVisible (*updateLink);

    // Calls resized() at once, which dereferences all three children, so they must exist by now.
    setSize (664, 400);
    versionLabel->setText (TRANS ("VERSION: ") + pluginVersionString, juce::dontSendNotification);
}

About::~About()
{
    creditsLabel.reset();
    versionLabel.reset();
    updateLink.reset();
}

void About::resized()
{
    creditsLabel->setBounds (328, 184, 312, 152);
    versionLabel->setBounds (328, 40, 312, 16);
    updateLink->setBounds (328, 64, 104, 15);
}

void About::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Palette::panelBackground));

    // This colour stays current for the divider and both marks.
    g.setColour (juce::Colour (Palette::dimOverlayText));
    g.fillRect (324, 42, 1, 292);
    fillMark (g, Marks::makerWordMark(), { 105.0f, 85.0f, 140.0f, 26.0f });
    fillMark (g, Marks::productEmblem(), { 125.0f, 160.0f, 98.0f, 137.0f });
}
