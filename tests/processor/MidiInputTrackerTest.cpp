/*
 * Follows one note through note-on, comparison and release: the channel plays no part in the
 * match, so a note begun on channel 3 matches a note-off on channel 1.
 */
#include "MidiInputTracker.h"

#include <gtest/gtest.h>

TEST (MidiInputTracker, HoldsOneNote)
{
    MidiInputTracker tracker;
    EXPECT_FALSE (tracker.isNoteHeld());

    tracker.setFromNoteOn (juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100));
    EXPECT_TRUE (tracker.isNoteHeld());
    EXPECT_TRUE (tracker.isSameNote (juce::MidiMessage::noteOff (1, 60)));
    EXPECT_FALSE (tracker.isSameNote (juce::MidiMessage::noteOff (3, 61)));

    tracker.releaseNote();
    EXPECT_FALSE (tracker.isNoteHeld());
    EXPECT_EQ (tracker.getHeldNote(), MidiInputTracker::noNote);
}
