/*
 * Answers from one table how long a note division is, how often it repeats per second at a given
 * tempo, and which division a knob value picks. The row number is the division index, so moving a
 * row changes what an index means. The functions keep no state between calls.
 */
#include "NoteDivisions.h"

#include <algorithm>
#include <array>

namespace CoreAudio
{
namespace
{
struct Division
{
    const char* text;
    // In whole notes: a quarter is 0.25.
    double length;
    float upperKnobValue; // selected while value <= this; 0 where no knob value selects it
};

// Triplets are 0.67 of the straight length (not 2/3): stored sessions rely on it.
// clang-format off
constexpr std::array<Division, numDivisionIndices> divisions { {
    { "0", 1.0, 0.0f },           { "32/1", 32.0, 0.06f },       { "16/1", 16.0, 0.10f },
    { "8/1", 8.0, 0.14f },        { "4/1", 4.0, 0.18f },         { "2/1", 2.0, 0.22f },
    { "---", 1.5, 0.0f },         { "1/1", 1.0, 0.26f },         { "---", 0.67, 0.0f },
    { "1/2 d", 0.75, 0.30f },     { "1/2", 0.5, 0.34f },         { "1/2 t", 0.335, 0.38f },
    { "1/4 d", 0.375, 0.42f },    { "1/4", 0.25, 0.46f },        { "1/4 t", 0.1675, 0.50f },
    { "1/8 d", 0.1875, 0.54f },   { "1/8", 0.125, 0.58f },       { "1/8 t", 0.08375, 0.62f },
    { "1/16 d", 0.09375, 0.66f }, { "1/16", 0.0625, 0.70f },     { "1/16 t", 0.041875, 0.74f },
    { "1/32 d", 0.046875, 0.78f },{ "1/32", 0.03125, 0.82f },    { "1/32 t", 0.0209375, 0.86f },
    { "1/64 d", 0.0234375, 0.90f },{ "1/64", 0.015625, 0.94f },  { "1/64 t", 0.01046875, 0.98f },
    { "---", 1.0, 0.0f },
} };
// clang-format on

// The lowest knob threshold: values at or below it select index 0.
constexpr float lowestKnobValue = 0.02f;

bool isValidIndex (int index) noexcept
{
    return index >= 0 && index < numDivisionIndices;
}
} // namespace

double getDivisionLength (int index) noexcept
{
    return isValidIndex (index) ? divisions[(size_t) index].length : 1.0;
}

double getRateInHz (int index, double bpm, double timeSigDenominator, double numerator, double denominator) noexcept
{
    // At 120 bpm in 4/4 a beat lasts 0.5 s and a whole note 2 s, so "1/4" gives 1 / (0.5 * 4 *
    // 0.25) = 2 Hz. Tempo and denominator are held to at least 1, which keeps both factors above
    // zero.
    const double secondsPerBeat = 60.0 / std::max (1.0, bpm);
    const double beatsPerWholeNote = std::max (1.0, timeSigDenominator);

    if (index >= 1 && index <= 26)
        return 1.0 / (secondsPerBeat * beatsPerWholeNote * getDivisionLength (index));

    if (index == divisionRatioMode)
        return 1.0 / (beatsPerWholeNote * (numerator / denominator) * secondsPerBeat);

    // Any other index counts as one whole note.
    return 1.0 / (secondsPerBeat * beatsPerWholeNote);
}

int getDivisionIndexForValue (double value) noexcept
{
    // Thresholds are single-precision constants compared as doubles.
    if (value <= (double) lowestKnobValue)
        return divisionBelowRange;

    // The first match wins, so the thresholds must rise with the index: 0.45 is above 0.42 and
    // stops at 0.46, index 13.
    for (int index = 1; index <= 26; ++index)
    {
        const float upper = divisions[(size_t) index].upperKnobValue;
        // The precision matters at the edges: 0.06f is slightly below the double 0.06, which
        // therefore falls through to index 2.
        if (upper > 0.0f && value <= (double) upper)
            return index;
    }

    // Values above the last threshold, 0.98, end here too.
    return divisionBelowRange;
}

juce::String getDivisionText (float value)
{
    return divisions[(size_t) getDivisionIndexForValue ((double) value)].text;
}
} // namespace CoreAudio
