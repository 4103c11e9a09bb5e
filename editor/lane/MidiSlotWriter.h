#pragma once

#include "MidiOutputSlot.h"

#include <juce_events/juce_events.h>

// Writes what a lane's MIDI output panel (UIMidiOut) reports into the lane's
// MIDI output slot, as the lane panel does with every report of its panel: the
// slot type for the MIDI mode, the controller, the LSB controller, the value
// range and the system-exclusive template. MIDI output settings are no host
// parameters; they go straight into the slot.
//
// One action in the panel reports several settings, one after another (a new
// controller number in 14 bit: the controller, which drops the LSB controller,
// then the LSB controller, which widens the range, then the range shown). A
// block running between two of them would send a value scaled with half of
// them. So the reports of one turn of the message loop are one change of the
// slot: the audio thread goes on with the settings it had until the turn has
// ended, then takes them all at once. The slot's getters show each report at
// once.
//
// Message thread. The slot's setters are atomic stores (the template is
// swapped whole), so the audio thread may build messages from the slot at the
// same time.
class MidiSlotWriter : private juce::AsyncUpdater
{
public:
    // Without a slot (a lane panel that has no lane yet) reports reach nothing.
    explicit MidiSlotWriter (CoreAudio::MidiOutputSlot* slotToWrite = nullptr);
    ~MidiSlotWriter() override;

    void setSlot (CoreAudio::MidiOutputSlot* slotToWrite) noexcept;

    // A componentParamChanged report of the panel. Returns false for an index
    // that is none of the panel's slot settings (nothing is written then).
    bool applyParamChange (int index, float value);

    // A componentMessage of the panel. Returns true when it was a template
    // (tag sysexTemplateTag and not a CV range text); the empty text leaves the
    // slot without a template.
    bool applyMessage (int value, const juce::String& text) const;

private:
    void holdUntilThisTurnEnds();
    void release() noexcept;
    void handleAsyncUpdate() override;

    CoreAudio::MidiOutputSlot* slot;
    bool holding = false;
};
