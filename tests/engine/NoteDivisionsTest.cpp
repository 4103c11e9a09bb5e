/*
 * Pins down the note division table: how a knob value picks an index, and how an index yields a
 * length in whole notes and a rate in Hz. Knob values outside the table select index 0.
 */
#include "NoteDivisions.h"

#include <gtest/gtest.h>

using namespace CoreAudio;

TEST (NoteDivisions, KnobValuesSelectIndices)
{
    struct Case
    {
        double value;
        int index;
    };
    // 0.02f widens to a double just below 0.02, so it stays on index 0 while 0.02 itself already
    // reaches index 1.
    const Case cases[] = {
        { 0.01, 0 },  { (double) 0.02f, 0 }, { 0.02, 1 },
        { 0.04, 1 },  { 0.24, 7 },           { 0.28, 9 },
        { 0.96, 26 }, { 0.99, 0 },           { 0.0, 0 },
        { 1.0, 0 },   { -1.0, 0 },           { std::numeric_limits<double>::quiet_NaN(), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getDivisionIndexForValue (c.value), c.index) << "value " << c.value;
}

TEST (NoteDivisions, EveryKnobStepLandsOnAUserDivision)
{
    // Steps 6 and 7 (0.24 and 0.28) select 7 and 9, which is how 6 and 8 are skipped.
    for (int step = 1; step <= 24; ++step)
    {
        const int index = getDivisionIndexForValue (0.04 * step);
        EXPECT_GE (index, 1);
        EXPECT_LE (index, 26);
        EXPECT_NE (index, 6);
        EXPECT_NE (index, 8);
    }
}

TEST (NoteDivisions, Texts)
{
    EXPECT_EQ (getDivisionText (0.5f), "1/4 t");
    EXPECT_EQ (getDivisionText (0.0f), "0");
    EXPECT_EQ (getDivisionText (1.0f), "0");
    EXPECT_EQ (getDivisionText (0.04f), "32/1");
    EXPECT_EQ (getDivisionText (0.96f), "1/64 t");
}

TEST (NoteDivisions, LengthsOutsideTheTableAreOneWholeNote)
{
    EXPECT_DOUBLE_EQ (getDivisionLength (-1), 1.0);
    EXPECT_DOUBLE_EQ (getDivisionLength (28), 1.0);
    EXPECT_DOUBLE_EQ (getDivisionLength (8), 0.67);
    EXPECT_DOUBLE_EQ (getDivisionLength (14), 0.1675);
}

TEST (NoteDivisions, RatesInHz)
{
    // A cycle lasts 60 / 120 * 4 * 0.25 = 0.5 s, hence 2 Hz.
    EXPECT_DOUBLE_EQ (getRateInHz (13, 120.0, 4.0, 0, 0), 2.0);
    EXPECT_DOUBLE_EQ (getRateInHz (4, 120.0, 4.0, 0, 0), 0.125);
    EXPECT_DOUBLE_EQ (getRateInHz (13, 120.0, 8.0, 0, 0), 1.0);
    // Zeros count as 1 here, giving a 15 s cycle.
    EXPECT_DOUBLE_EQ (getRateInHz (13, 0.0, 0.0, 0, 0), 1.0 / (60.0 * 1.0 * 0.25));
    // Index 27 takes its length from the last two arguments: 1.0 / 2.0.
    EXPECT_DOUBLE_EQ (getRateInHz (27, 120.0, 4.0, 1.0, 2.0), 1.0 / (4.0 * 0.5 * 0.5));
    EXPECT_DOUBLE_EQ (getRateInHz (0, 120.0, 4.0, 0, 0), 0.5);
}
