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

MidiSlotWriter::MidiSlotWriter (CoreAudio::MidiOutputSlot* slotToWrite) : slot (slotToWrite) {}

MidiSlotWriter::~MidiSlotWriter()
{
    release();
}

void MidiSlotWriter::setSlot (CoreAudio::MidiOutputSlot* slotToWrite) noexcept
{
    release();
    slot = slotToWrite;
}

void MidiSlotWriter::holdUntilThisTurnEnds()
{
    if (holding || slot == nullptr)
        return;

    slot->beginSettingsChange();
    holding = true;
    triggerAsyncUpdate();

    // Without a message loop to end the turn, each report stands alone.
    if (! isUpdatePending())
        release();
}

void MidiSlotWriter::release() noexcept
{
    cancelPendingUpdate();

    if (holding)
        slot->endSettingsChange();

    holding = false;
}

void MidiSlotWriter::handleAsyncUpdate()
{
    release();
}

bool MidiSlotWriter::applyParamChange (int index, float value)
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
    holdUntilThisTurnEnds();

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
