#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Remembers the one input note that retriggered the lanes, so that further notes
    played while it is held do not retrigger them again. Audio thread only. */
class MidiInputTracker
{
public:
    static constexpr int noNote = -1;

    bool isNoteHeld() const noexcept { return heldNote >= 0; }
    bool isSameNote (const juce::MidiMessage& message) const noexcept { return message.getNoteNumber() == heldNote; }
    void setFromNoteOn (const juce::MidiMessage& message) noexcept { heldNote = message.getNoteNumber(); }
    void releaseNote() noexcept { heldNote = noNote; }

    int getHeldNote() const noexcept { return heldNote; }

private:
    int heldNote = noNote;
};
