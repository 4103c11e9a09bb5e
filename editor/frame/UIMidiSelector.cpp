/*
 * Offers four combo boxes for the output settings and translates between their item ids and the
 * values used in messages. A user's choice enters through comboBoxChanged(), which converts the id
 * and reports it; a value from outside enters through setValue(), which converts the other way and
 * selects silently, so it does not come back as a new choice. The chosen format also decides
 * whether the device, channel and rate controls are visible. Ids start at 1 because a JUCE combo
 * box uses 0 for no selection.
 */
#include "frame/UIMidiSelector.h"

#include "AudioCvSwitch.h"
#include "ComponentMessages.h"
#include "KV_LookAndFeel_V1.h"
#include "Palette.h"

#include <array>

namespace
{
namespace Msg = ComponentMessages;

// Each id is the format's message value plus 1; setValue() and comboBoxChanged() both rely on that
// offset and on the ids being consecutive.
enum FormatItem
{
    midiCcItem = 1,
    midiSysexItem = 2,
    audioCvItem = 3,
};

// Messages per second of the rate items, ids 1 to 12, and the headings that
// stand above the item they name.
constexpr std::array<int, 12> rates { 7, 10, 15, 20, 25, 32, 40, 50, 65, 100, 200, 500 };
struct RateHeading
{
    const char* text;
    int firstItemId;
};
// The headings refer to positions in the rates table, so inserting a rate means moving them.
// MEDIUM, for example, starts at id 4 and covers 20, 25 and 32, up to HIGH at id 7.
constexpr std::array<RateHeading, 5> rateHeadings {
    { { "VERY LOW", 1 }, { "LOW", 2 }, { "MEDIUM", 4 }, { "HIGH", 7 }, { "VERY HIGH", 10 } }
};
constexpr int defaultRateItem = 6; // 32 per second

std::unique_ptr<juce::ComboBox> makeBox (const juce::String& name, juce::Justification justification,
                                         const juce::String& placeholder)
{
    auto box = std::make_unique<juce::ComboBox> (name);
    box->setEditableText (false);
    box->setJustificationType (justification);
    box->setTextWhenNothingSelected (placeholder);
    box->setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
    return box;
}

std::unique_ptr<juce::Label> makeLabel (const juce::String& text, juce::Justification justification)
{
    auto label = std::make_unique<juce::Label> ("new label", text);
    label->setFont (juce::Font (KV_LookAndFeel_V1::monoFaceName, 11.0f, juce::Font::plain));
    label->setJustificationType (justification);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colour (Palette::dimCaption));
    return label;
}
} // namespace

UIMidiSelector::UIMidiSelector() : ComponentParamSender (static_cast<juce::Component&> (*this))
{
    deviceBox = makeBox ("midi_device", juce::Justification::centredLeft, TRANS ("DEVICE"));
    // Replaces the general text set by makeBox() for a device list without items.
    deviceBox->setTextWhenNoChoicesAvailable (TRANS ("NOT AVAILABLE"));
    channelBox = makeBox ("midi_channel", juce::Justification::centred, TRANS ("1"));
    formatBox = makeBox ("midi_sysex", juce::Justification::centredLeft, TRANS ("FORMAT"));
    formatBox->addItem (TRANS ("MIDI CC"), midiCcItem);
    formatBox->addItem (TRANS ("MIDI SYSEX"), midiSysexItem);
    formatBox->addItem (TRANS ("AUDIO CV"), audioCvItem);
    for (auto* box : { deviceBox.get(), channelBox.get(), formatBox.get() })
    {
        addAndMakeVisible (*box);
        box->addListener (this);
    }

    channelLabel = makeLabel (TRANS ("CHANNEL\n"), juce::Justification::centredRight);
    deviceLabel = makeLabel (TRANS ("DEVICE"), juce::Justification::centredRight);
    formatLabel = makeLabel (TRANS ("FORMAT\n"), juce::Justification::centredRight);
    rateLabel = makeLabel (TRANS ("MSG/SEC\n"), juce::Justification::centredRight);
    for (auto* label : { channelLabel.get(), deviceLabel.get(), formatLabel.get(), rateLabel.get() })
        addAndMakeVisible (*label);

    rateBox = makeBox ("midi_send_rate", juce::Justification::centred, TRANS ("32"));
    addAndMakeVisible (*rateBox);
    rateBox->addListener (this);

    titleLabel = makeLabel (TRANS ("OUTPUT SETTINGS"), juce::Justification::centredLeft);
    addAndMakeVisible (*titleLabel);

    // Calls resized(), which places every label and box, so all of them must exist by now.
    setSize (600, 400);

    // The id is the channel number itself, so channels need no offset in either direction.
    for (int channel = 1; channel <= 16; ++channel)
        channelBox->addItem (juce::String (channel), channel);

    // Needs the AUDIO CV item to be in the box already, since the item is looked up by its id.
    setAudioCvItemEnabled (audioCvEnabled.load (std::memory_order_relaxed));

    for (int id = 1; id <= (int) rates.size(); ++id)
    {
        // A heading has to be added just before the item it stands above, because the box lists
        // entries in the order they are added.
        for (const auto& heading : rateHeadings)
            if (heading.firstItemId == id)
                rateBox->addSectionHeading (TRANS (heading.text));
        rateBox->addItem (juce::String (rateOfItem (id)), id);
    }
}

UIMidiSelector::~UIMidiSelector() = default;

// Returns 0 for an id outside the table, which comboBoxChanged() takes as nothing to report. Id 1
// gives 7, id 6 gives 32, ids 0 and 13 give 0.
int UIMidiSelector::rateOfItem (int itemId)
{
    return itemId >= 1 && itemId <= (int) rates.size() ? rates[(size_t) itemId - 1] : 0;
}

// Clearing also drops the selection, silently, so the device has to be set again after a refill.
// With the names "A", "" and "B" the items get the ids 1 and 3, and the host gets 4, which is
// reported as 3.
void UIMidiSelector::fillDeviceList (const juce::StringArray& deviceNames)
{
    deviceBox->clear (juce::dontSendNotification);
    for (int i = 0; i < deviceNames.size(); ++i)
        if (deviceNames[i].isNotEmpty())
            deviceBox->addItem (deviceNames[i].toUpperCase(), i + 1);
    deviceBox->addItem (TRANS ("MIDI TO HOST"), deviceNames.size() + 1);
}

void UIMidiSelector::setValue (int setting, int value)
{
    switch (setting)
    {
    case Msg::outputSettingDevice:
        deviceBox->setSelectedId (value + 1, juce::dontSendNotification);
        break;
    case Msg::outputSettingChannel:
        channelBox->setSelectedId (value, juce::dontSendNotification);
        break;
    case Msg::outputSettingFormat:
        if (value >= Msg::outputFormatMidiCc && value <= Msg::outputFormatAudioCv)
            showFormat (value + 1);
        break;
    case Msg::outputSettingMessageRate:
    {
        int item = defaultRateItem;
        // Looks for the item with exactly this rate: 100 selects item 10, while 30 matches none
        // and leaves the default, item 6.
        for (int id = 1; id <= (int) rates.size(); ++id)
            if (rateOfItem (id) == value)
                item = id;
        rateBox->setSelectedId (item, juce::dontSendNotification);
        break;
    }
    default:
        break;
    }
}

// The silent selection does not reach comboBoxChanged(), so the visibility of the MIDI controls
// has to be updated here as well.
void UIMidiSelector::showFormat (int formatItemId)
{
    formatBox->setSelectedId (formatItemId, juce::dontSendNotification);
    setMidiControlsVisible (formatItemId != audioCvItem);
}

void UIMidiSelector::setAudioCvItemEnabled (bool enabled)
{
    formatBox->setItemEnabled (audioCvItem, enabled);
}

void UIMidiSelector::showHostedMode()
{
    titleLabel->setVisible (false);
    formatLabel->setText (TRANS ("HV7105"), juce::dontSendNotification);
    formatLabel->setFont (juce::Font (KV_LookAndFeel_V1::monoFaceName, 15.0f, juce::Font::plain));
    formatBox->setVisible (false);
    setMidiControlsVisible (false);
    // The title's arrow is drawn by paint() outside the title label's bounds, so hiding the label
    // does not by itself erase it.
    repaint();
}

// The format box and its label are left out, so that another format can still be chosen while
// AUDIO CV hides the rest.
void UIMidiSelector::setMidiControlsVisible (bool visible)
{
    // The list type is spelled out because combo boxes and labels share no pointer type that could
    // be deduced.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             deviceBox.get(), channelBox.get(), channelLabel.get(), deviceLabel.get(), rateBox.get(), rateLabel.get() })
        c->setVisible (visible);
}

void UIMidiSelector::comboBoxChanged (juce::ComboBox* box)
{
    const int id = box->getSelectedId();

    if (box == deviceBox.get())
        sendParamChanged (Msg::outputSettingDevice, (float) (id - 1));
    else if (box == channelBox.get())
        sendParamChanged (Msg::outputSettingChannel, (float) id);
    else if (box == formatBox.get())
    {
        // Rejects id 0, an empty selection, which would otherwise be reported as format -1.
        if (id < midiCcItem || id > audioCvItem)
            return;
        // The controls change before the report: a listener may delete the bar.
        setMidiControlsVisible (id != audioCvItem);
        sendParamChanged (Msg::outputSettingFormat, (float) (id - 1));
    }
    else if (box == rateBox.get())
    {
        // Reports the rate itself, not the item id: choosing item 10 sends 100.
        if (const int rate = rateOfItem (id); rate > 0)
            sendParamChanged (Msg::outputSettingMessageRate, (float) rate);
    }
}

void UIMidiSelector::paint (juce::Graphics& g)
{
    // The arrow and underline belong to the title and go with it in hosted mode.
    if (titleLabel->isVisible())
    {
        g.setColour (juce::Colour (Palette::dimCaption));
        g.fillRect (134, 10, 33, 1);
        g.fillPath (arrow);
    }
    g.setColour (juce::Colours::black);
    g.fillRect (0, 21, 1024, 1);
}

// Fixed positions in one row: each box starts 4 pixels after its label, and the next label 8
// pixels after the box. The bar's size plays no part.
void UIMidiSelector::resized()
{
    formatLabel->setBounds (160, 1, 60, 22);
    formatBox->setBounds (224, 5, 80, 13);
    deviceLabel->setBounds (312, 1, 60, 22);
    deviceBox->setBounds (376, 5, 120, 13);
    channelLabel->setBounds (504, 1, 60, 22);
    channelBox->setBounds (568, 5, 40, 13);
    rateLabel->setBounds (616, 1, 60, 22);
    rateBox->setBounds (680, 5, 40, 13);
    titleLabel->setBounds (4, 1, 120, 22);

    // resized() can run many times; without the clear each run would add another triangle to the
    // path.
    arrow.clear();
    arrow.addTriangle (138.0f, 18.0f, 142.0f, 12.0f, 134.0f, 12.0f);
}
