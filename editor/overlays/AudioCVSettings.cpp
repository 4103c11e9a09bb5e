/*
 * Shows one process-wide on/off switch as a pair of buttons and changes it on a click. The panel
 * keeps no copy of the state: a click saves the choice, stores it in the shared atomic, recolours
 * the buttons from that atomic and then tells the listeners. That order matters, since the colours
 * read back what was just stored and the panel may be gone after the report.
 */
#include "overlays/AudioCVSettings.h"

#include "AudioCvSwitch.h"
#include "ComponentMessages.h"
#include "CustomSettingsFile.h"
#include "Palette.h"

namespace
{
// The adjacent literals join into one string, which is also the translation key. Each piece that
// runs on must keep its trailing space, or two words would merge.
const char* const explanation =
    "ENABLING THE AUDIO CV OUTPUT WILL ALLOW THE PLUG-IN TO SEND LOW FREQUENCY AUDIO SIGNALS TO YOUR AUDIO "
    "INTERFACE. THESE SIGNALS CAN BE SENT TO YOUR AUDIO GEAR CV INPUTS. PLEASE CHECK THE KORVALE WEBPAGE TO SEE IF "
    "YOUR AUDIO INTERFACE SUPPORTS CV OUTPUT OR CONTACT KORVALE.\n"
    "\n"
    "!!! WARNING !!!\n"
    "LOW FREQUENCY AUDIO SIGNALS PRODUCED BY THE MODULATION PROCESSOR MIGHT DAMAGE YOUR AUDIO INTERFACE AND/OR "
    "OTHER AUDIO EQUIPMENT SUCH AS SPEAKERS. IN THE EVENT OF DAMAGES KORVALE IS IN NO CASE RESPONSIBLE! PLEASE BE "
    "SURE OF WHAT YOU ARE DOING! FEEL FREE TO CONTACT US IF YOU NEED ANY ASSISTANCE.";

std::unique_ptr<juce::Label> makeLabel (const juce::String& text, float fontHeight)
{
    auto label = std::make_unique<juce::Label> ("new label", text);
    label->setFont (juce::Font (fontHeight, juce::Font::plain));
    label->setJustificationType (juce::Justification::topLeft);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colour (Palette::dimOverlayText));
    return label;
}

// Both text colours are set alike, so the button's toggle state has no effect on its look.
void showSelected (juce::TextButton& button, bool selected)
{
    const juce::Colour accent (Palette::accent);
    const auto text = selected ? juce::Colours::black : juce::Colours::white;
    // Zero alpha lets the rounded strip from paint() show through the unselected button. The cast
    // picks the 8-bit overload of withAlpha; a plain 0 would be ambiguous with the float one.
    button.setColour (juce::TextButton::buttonColourId, selected ? accent : accent.withAlpha ((juce::uint8) 0));
    button.setColour (juce::TextButton::textColourOffId, text);
    button.setColour (juce::TextButton::textColourOnId, text);
}
} // namespace

// The Component base is declared first and so is already constructed when the sender base receives
// a reference to it.
AudioCVSettings::AudioCVSettings() : ComponentParamSender (static_cast<juce::Component&> (*this))
{
    enableButton = std::make_unique<juce::TextButton> ("new button");
    enableButton->setButtonText (TRANS ("ENABLED"));
    enableButton->addListener (this);
    addAndMakeVisible (*enableButton);

    disableButton = std::make_unique<juce::TextButton> ("new button");
    disableButton->setButtonText (TRANS ("DISABLED"));
    disableButton->addListener (this);
    addAndMakeVisible (*disableButton);

    titleLabel = makeLabel (TRANS ("AUDIO CV SETTINGS"), 15.0f);
    addAndMakeVisible (*titleLabel);

    textLabel = makeLabel (TRANS (explanation), 11.0f);
    addAndMakeVisible (*textLabel);

    // Triggers resized(), which needs all four children in place.
    setSize (664, 400);
    updateButtonColours();
}

AudioCVSettings::~AudioCVSettings()
{
    enableButton.reset();
    disableButton.reset();
    titleLabel.reset();
    textLabel.reset();
}

void AudioCVSettings::updateButtonColours()
{
    // One read serves both buttons, so exactly one of them looks selected even if the switch
    // changes meanwhile. Relaxed order is enough because no other data is read on the strength of
    // this flag.
    const bool enabled = audioCvEnabled.load (std::memory_order_relaxed);
    showSelected (*enableButton, enabled);
    showSelected (*disableButton, ! enabled);
}

void AudioCVSettings::buttonClicked (juce::Button* button)
{
    // Clicking the button that is already selected is not filtered out: it saves, stores and
    // reports again.
    const bool enable = button == enableButton.get();
    if (! enable && button != disableButton.get())
        return;

    // The file fails silently; the switch and the report follow the click anyway.
    saveAudioCVState (enable);
    audioCvEnabled.store (enable, std::memory_order_relaxed);

    // Colours first: the report is the last thing this panel does, because a
    // listener may delete it while handling it.
    updateButtonColours();
    sendMessage (ComponentMessages::commandValue,
                 enable ? ComponentMessages::audioCvEnable : ComponentMessages::audioCvDisable);
}

void AudioCVSettings::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Palette::panelBackground));
    g.setColour (juce::Colour (0x3c000000));
    // The strip spans 12 to 212 across and 236 to 262 down, which leaves 4 pixels around the two
    // touching buttons set in resized().
    g.fillRoundedRectangle (12.0f, 236.0f, 200.0f, 26.0f, 10.0f);
}

void AudioCVSettings::resized()
{
    enableButton->setBounds (112, 240, 96, 18);
    disableButton->setBounds (16, 240, 96, 18);
    titleLabel->setBounds (8, 40, 296, 16);
    textLabel->setBounds (8, 64, 320, 176);
}
