/*
 * Fixes the set of parameters that LaneParameterLayout creates for each lane, plus the two global
 * ones, so that a change of order, id, kind, default or range fails here. Positions in the
 * returned vector are host order. The ids are looked up by table order, which differs for two
 * entries, and tableIndexForHostOrder leads from one to the other.
 */
#include "LaneParameterLayout.h"

#include <gtest/gtest.h>

namespace
{
// Creation takes a callback, but no test here sets a value, so it does nothing.
const GenericParameter::Callback ignore = [] (GenericParameter&) {};
}

TEST (LaneParameterLayout, IdsKindsAndDefaultsInHostOrder)
{
    struct Expected
    {
        // Appended to "SEQ" and the lane number counted from 1: lane 0 with ":Freq" gives
        // "SEQ1:Freq".
        const char* suffix;
        int kind;
        float normalisedDefault;
        bool automatable;
    };
    using P = GenericParameter;
    // Rows stand in host order and are indexed by h below. Defaults are normalised: 7/127 is 8
    // steps in 1 to 128, and 0.5 is the middle of a range, such as 0 for ":Gain" in -1 to 1.
    const Expected expected[] = {
        { ":Type", P::integerKind, 0.0f, false },     { ":Freq", P::plainKind, 0.44f, true },
        { ":RatioNum", P::rangedKind, 0.0f, false },  { ":RatioDenum", P::rangedKind, 3.0f / 63.0f, false },
        { ":FreqMode", P::integerKind, 0.0f, false }, { ":Swing", P::rangedKind, 0.5f, true },
        { ":Offset", P::rangedKind, 0.5f, true },     { ":NumSteps", P::integerKind, 7.0f / 127.0f, false },
        { ":Direction", P::integerKind, 0.0f, true }, { ":Retrig", P::integerKind, 0.0f, false },
        { ":Gain", P::rangedKind, 0.5f, true },       { ":GainOutMode", P::integerKind, 0.5f, false },
        { ":Active", P::switchKind, 0.0f, true },     { ":Hzoom", P::integerKind, 0.5f, false },
        { ":Vzoom", P::integerKind, 0.5f, false },    { ":SnapGridH", P::switchKind, 0.0f, false },
        { ":SnapGridV", P::switchKind, 0.0f, false }, { ":Slew", P::plainKind, 0.0f, true },
    };

    for (int lane = 0; lane < LaneParameterLayout::numLanes; ++lane)
    {
        const auto parameters = LaneParameterLayout::createLaneParameters (lane, ignore);
        // Must stop the test on a mismatch, since the loop below indexes the 18 expected rows by
        // the same h.
        ASSERT_EQ (parameters.size(), 18u);

        for (size_t h = 0; h < parameters.size(); ++h)
        {
            const auto& p = *parameters[h];
            const auto& e = expected[h];
            SCOPED_TRACE (p.getId());
            EXPECT_EQ (p.getId(), "SEQ" + juce::String (lane + 1) + e.suffix);
            EXPECT_EQ (p.getKind(), e.kind);
            EXPECT_EQ (p.getLaneIndex(), lane);
            EXPECT_EQ (p.isAutomatable(), e.automatable);
            // Position 12 is ":Active", the one default that depends on the lane: the first lane
            // starts on, the others off.
            const float normalisedDefault = (h == 12 && lane == 0) ? 1.0f : e.normalisedDefault;
            EXPECT_FLOAT_EQ (p.getDefaultValue(), normalisedDefault);
            EXPECT_FLOAT_EQ (p.getValue(), normalisedDefault);
            // The lookup takes a table index, so h is converted first: h = 6 becomes 7, which must
            // name ":Offset".
            EXPECT_EQ (
                LaneParameterLayout::getLaneParameterId (lane, LaneParameterLayout::tableIndexForHostOrder ((int) h)),
                p.getId());
        }
    }
}

TEST (LaneParameterLayout, RangesAndBounds)
{
    const auto parameters = LaneParameterLayout::createLaneParameters (0, ignore);
    // The argument is a host position, so 5 is ":Swing" and 6 is ":Offset". Position 1, ":Freq",
    // is a plain parameter and its range ends at 1.
    auto rangeOf = [&] (int h) { return parameters[(size_t) h]->getRange(); };
    EXPECT_EQ (rangeOf (2).start, 1.0f);
    EXPECT_EQ (rangeOf (2).end, 64.0f);
    EXPECT_EQ (rangeOf (5).start, -0.5f);
    EXPECT_EQ (rangeOf (6).end, 0.5f);
    EXPECT_EQ (rangeOf (10).start, -1.0f);
    EXPECT_EQ (rangeOf (1).end, 1.0f);

    struct Bounds
    {
        int h, min, max;
    };
    // These are the integer parameters by host position. The zooms at 13 and 14 run from -5 to 5,
    // so their normalised default of 0.5 means 0.
    for (auto b : { Bounds { 0, 1, 3 }, Bounds { 4, 1, 3 }, Bounds { 7, 1, 128 }, Bounds { 8, 1, 5 },
                    Bounds { 9, 1, 3 }, Bounds { 11, 1, 3 }, Bounds { 13, -5, 5 }, Bounds { 14, -5, 5 } })
    {
        EXPECT_EQ (parameters[(size_t) b.h]->getMinValue(), b.min) << b.h;
        EXPECT_EQ (parameters[(size_t) b.h]->getMaxValue(), b.max) << b.h;
    }
}

TEST (LaneParameterLayout, HostOrderSwapsOnlyOffsetAndNumSteps)
{
    for (int h = 0; h < 18; ++h)
    {
        // A swap undoes itself (6 to 7 and back to 6), so the same mapping would also lead from
        // table order to host order.
        const int expected = h == 6 ? 7 : h == 7 ? 6 : h;
        EXPECT_EQ (LaneParameterLayout::tableIndexForHostOrder (h), expected);
    }
}

TEST (LaneParameterLayout, GlobalParameters)
{
    auto scale = LaneParameterLayout::createUiScaleParameter (ignore);
    auto window = LaneParameterLayout::createExtWindowParameter (ignore);
    EXPECT_EQ (scale->getId(), "HvUIScale");
    EXPECT_EQ (scale->getKind(), GenericParameter::rangedKind);
    // Read in the scale's own units, after a trip through the normalised value, hence the
    // comparison with tolerance.
    EXPECT_FLOAT_EQ (scale->getRangedValue(), 1.0f);
    EXPECT_FALSE (scale->isAutomatable());
    EXPECT_EQ (scale->getLaneIndex(), GenericParameter::globalLaneIndex);
    EXPECT_EQ (window->getId(), "HvExtWindow");
    EXPECT_EQ (window->getKind(), GenericParameter::switchKind);
    EXPECT_EQ (window->getValue(), 0.0f);
    EXPECT_FALSE (window->isAutomatable());
    EXPECT_EQ (window->getLaneIndex(), 16);
}
