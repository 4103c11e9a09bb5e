#pragma once

#include <juce_core/juce_core.h>

namespace CoreAudio
{
/** Note-division index: 1..26 are the divisions a user can pick, 6 and 8 are
    the engine's own dotted and triplet whole notes, 27 stands for ratio mode
    and 0 is the value below the knob's range. */
enum : int
{
    divisionBelowRange = 0,
    divisionQuarterNote = 13, // "1/4"
    divisionRatioMode = 27,
    numDivisionIndices = 28
};

/** Length of a division in whole notes; 1 for an index outside 0..27. */
double getDivisionLength (int index) noexcept;

/** Cycles per second of a division at a tempo. A tempo or a denominator below
    1 counts as 1; numerator and denominator are read for index 27 only. */
double getRateInHz (int index, double bpm, double timeSigDenominator, double numerator, double denominator) noexcept;

/** Maps a normalised knob value to a division index (never 6, 8 or 27). */
int getDivisionIndexForValue (double value) noexcept;

/** The text of the division that a knob value selects. */
juce::String getDivisionText (float value);
} // namespace CoreAudio
