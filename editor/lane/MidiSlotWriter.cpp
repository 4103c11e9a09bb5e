#include "lane/MidiSlotWriter.h"

#include "ComponentMessages.h"

#include <cmath>

namespace
{
namespace Messages = ComponentMessages;
using Slot = CoreAudio::MidiOutputSlot;

bool isCvRangeText (const juce::String& text)
{
    return text == Messages::cvOutPosNeg || text == Messages::cvOutPosOnly || text == Messages::cvOutNegOnly;
}

int slotTypeForMode (int mode)
{
    if (mode == Messages::midiOutModeRpn)
        return Slot::rpn;

    if (mode == Messages::midiOutModeNrpn)
        return Slot::nrpn;

    return Slot::controlChange;
}
} // namespace

bool MidiSlotWriter::applyParamChange (int index, float value) const noexcept
{
    const bool known = index == Messages::midiOutModeIndex || index == Messages::midiOutControllerIndex ||
                       index == Messages::midiOutLsbControllerIndex || index == Messages::midiOutMinValueIndex ||
                       index == Messages::midiOutMaxValueIndex;

    // Whole numbers travel as floats; one that is no number is no setting.
    if (! known || ! std::isfinite (value))
        return false;

    if (slot == nullptr)
        return true;

    const int v = (int) juce::jlimit (-1.0e9f, 1.0e9f, value);

    switch (index)
    {
    case Messages::midiOutModeIndex:
        slot->setType (slotTypeForMode (v));
        break;
    case Messages::midiOutControllerIndex:
        slot->setController (v);
        break;
    case Messages::midiOutLsbControllerIndex:
        slot->setLsbController (v);
        break;
    case Messages::midiOutMinValueIndex:
        slot->setMinValue (v);
        break;
    case Messages::midiOutMaxValueIndex:
        slot->setMaxValue (v);
        break;
    default:
        break;
    }

    return true;
}

bool MidiSlotWriter::applyMessage (int value, const juce::String& text) const
{
    if (value != Messages::sysexTemplateTag || isCvRangeText (text))
        return false;

    if (slot != nullptr)
        slot->setSysExTemplate (text);

    return true;
}
