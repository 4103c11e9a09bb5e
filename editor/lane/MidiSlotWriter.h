#pragma once

#include "MidiOutputSlot.h"

// Writes what a lane's MIDI output panel (UIMidiOut) reports into the lane's
// MIDI output slot, as the lane panel does with every report of its panel: the
// slot type for the MIDI mode, the controller, the LSB controller, the value
// range and the system-exclusive template. MIDI output settings are no host
// parameters; they go straight into the slot.
//
// Message thread. The slot's setters are atomic stores (the template is
// swapped whole), so the audio thread may build messages from the slot at the
// same time and uses a setting from its next sample or tick.
class MidiSlotWriter
{
public:
    // Without a slot (a lane panel that has no lane yet) reports reach nothing.
    explicit MidiSlotWriter (CoreAudio::MidiOutputSlot* slotToWrite = nullptr) noexcept : slot (slotToWrite) {}

    void setSlot (CoreAudio::MidiOutputSlot* slotToWrite) noexcept { slot = slotToWrite; }

    // A componentParamChanged report of the panel. Returns false for an index
    // that is none of the panel's slot settings (nothing is written then).
    bool applyParamChange (int index, float value) const noexcept;

    // A componentMessage of the panel. Returns true when it was a template
    // (tag sysexTemplateTag and not a CV range text); the empty text leaves the
    // slot without a template.
    bool applyMessage (int value, const juce::String& text) const;

private:
    CoreAudio::MidiOutputSlot* slot;
};
