/*
 * Builds a bar of two labels and two chevron buttons and turns a click on either button into a
 * command for the listeners. The constructor creates the children and then sets the size, which
 * places them through resized(). A click arrives in buttonClicked(), which tells the buttons apart
 * by address and sends the matching command; nothing in the bar itself changes.
 */
#include "frame/MainFooter.h"

#include "ComponentMessages.h"
#include "KV_LookAndFeel_V1.h"
#include "Marks.h"
#include "Palette.h"
#include "PluginVersion.h"

namespace
{
std::unique_ptr<juce::ShapeButton> makeChevronButton (const juce::Path& chevron)
{
    auto button = std::make_unique<juce::ShapeButton> ("btn", juce::Colour (Palette::dimScale),
                                                       juce::Colour (Palette::text), juce::Colour (Palette::accent));
    // The flags keep the button's own bounds instead of fitting them to the shape, keep the
    // chevron's proportions and leave out the drop shadow.
    button->setShape (chevron, false, true, false);
    return button;
}
} // namespace

MainFooter::MainFooter() : ComponentParamSender (static_cast<juce::Component&> (*this))
{
    viewLabel = std::make_unique<juce::Label> ("new label", TRANS ("VIEW\n"));
    viewLabel->setFont (juce::Font (10.0f, juce::Font::plain));
    viewLabel->setJustificationType (juce::Justification::centredRight);
    viewLabel->setEditable (false, false, false);
    viewLabel->setColour (juce::Label::textColourId, juce::Colour (Palette::dimScale));
    addAndMakeVisible (*viewLabel);

    versionLabel = std::make_unique<juce::Label> ("new label");
    versionLabel->setJustificationType (juce::Justification::centredLeft);
    versionLabel->setEditable (false, false, false);
    versionLabel->setColour (juce::Label::textColourId, juce::Colour (Palette::dimCaption));
    versionLabel->setFont (juce::Font (KV_LookAndFeel_V1::monoFaceName, 9.0f, juce::Font::plain));
    versionLabel->setText ("V" + pluginVersionString, juce::dontSendNotification);
    addAndMakeVisible (*versionLabel);

    decreaseButton = makeChevronButton (Marks::chevronUp());
    decreaseButton->addListener (this);
    addAndMakeVisible (*decreaseButton);

    increaseButton = makeChevronButton (Marks::chevronDown());
    increaseButton->addListener (this);
    addAndMakeVisible (*increaseButton);

    // Must follow the creation of the children: a change of size calls resized() at once, and that
    // dereferences all four pointers.
    setSize (600, 400);
}

MainFooter::~MainFooter() = default;

void MainFooter::setViewControlsVisible (bool visible)
{
    viewLabel->setVisible (visible);
    decreaseButton->setVisible (visible);
    increaseButton->setVisible (visible);
}

void MainFooter::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Palette::barBackground));
}

void MainFooter::resized()
{
    // Positions are fixed and ignore the bar's size. The right-aligned label ends at 816 + 112 =
    // 928, where the first button starts.
    viewLabel->setBounds (816, 1, 112, 22);
    versionLabel->setBounds (4, 1, 128, 22);
    decreaseButton->setBounds (928, 6, 11, 11);
    increaseButton->setBounds (942, 6, 11, 11);
}

void MainFooter::buttonClicked (juce::Button* button)
{
    if (button == decreaseButton.get())
        sendMessage (ComponentMessages::commandValue, ComponentMessages::viewNumPanelsDec);
    else if (button == increaseButton.get())
        sendMessage (ComponentMessages::commandValue, ComponentMessages::viewNumPanelsInc);
}
