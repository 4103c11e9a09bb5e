#include "MidiOutputSlot.h"

#include <gtest/gtest.h>

using namespace CoreAudio;

namespace
{
struct ScaleCase
{
    int type, min, max, lsbController;
    float x;
    int value, lsbValue, paramValue;
};

void configure (MidiOutputSlot& slot, const ScaleCase& c)
{
    slot.setType (c.type);
    slot.setController (1);
    if (c.lsbController >= 0)
        slot.setLsbController (c.lsbController);
    slot.setMinValue (c.min);
    slot.setMaxValue (c.max);
}
} // namespace

TEST (MidiOutputSlot, Defaults)
{
    MidiOutputSlot slot;
    EXPECT_EQ (slot.getType(), MidiOutputSlot::controlChange);
    EXPECT_EQ (slot.getController(), -1);
    EXPECT_EQ (slot.getLsbController(), -1);
    EXPECT_FALSE (slot.hasLsbController());
    EXPECT_EQ (slot.getMinValue(), 0);
    EXPECT_EQ (slot.getMaxValue(), 127);
    EXPECT_FALSE (slot.is14Bit());
    EXPECT_TRUE (slot.getSysExTokens().isEmpty());
    EXPECT_EQ (slot.getName(), "");
    EXPECT_FALSE (slot.hasChanged());
}

TEST (MidiOutputSlot, ScalesAndSplitsByType)
{
    const int cc = MidiOutputSlot::controlChange, sysex = MidiOutputSlot::systemExclusive;
    const int rpn = MidiOutputSlot::rpn, nrpn = MidiOutputSlot::nrpn;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    const ScaleCase cases[] = {
        // type, min, max, lsb, x: value, lsbValue, paramValue
        { cc, 0, 127, -1, 0.5f, 63, 0, 0 },
        { cc, 0, 127, -1, 1.0f, 127, 0, 0 },
        { cc, 10, 20, -1, 0.55f, 15, 0, 0 },
        { cc, 0, 127, -1, -0.5f, 0, 0, 0 }, // below 0 sends the minimum
        { cc, 10, 20, -1, -1.0f, 10, 0, 0 },
        { cc, 0, 127, -1, 1.5f, 127, 0, 0 },    // above 1 counts as 1
        { cc, 0, 127, -1, nan, 0, 0, 0 },       // NaN from automation counts as 0
        { cc, 100, 20, -1, 0.5f, 60, 0, 0 },    // an inverted range runs downwards
        { cc, 0, 16383, 33, 0.5f, 63, 127, 0 }, // 14-bit pair: 8191
        { cc, 0, 16383, 33, 1.0f, 127, 127, 0 },
        { cc, 0, 16383, -1, 0.5f, 127, 0, 0 },   // 7-bit with a 14-bit range is held to 127
        { cc, -50, 0, -1, 0.5f, 0, 0, 0 },       // negative values are held to 0
        { cc, 0, 40000, 33, 1.0f, 127, 127, 0 }, // 14-bit pair held to 16383
        { sysex, 0, 127, -1, 0.5f, 63, 0, 0 },
        { sysex, 0, 300, -1, 1.0f, 127, 0, 0 },
        { rpn, 0, 127, -1, 0.5f, 0, 0, 63 },
        { rpn, 0, 16383, -1, 0.5f, 0, 0, 8191 },
        { nrpn, 0, 16383, -1, 1.0f, 0, 0, 16383 },
        { nrpn, 0, 99999, -1, 1.0f, 0, 0, 16383 },
        { rpn, 200, 100, -1, 0.0f, 0, 0, 127 }, // 7-bit RPN (max <= 127) held to 127
    };

    for (const auto& c : cases)
    {
        MidiOutputSlot slot;
        configure (slot, c);
        slot.setNormalisedValue (c.x);
        SCOPED_TRACE (::testing::Message() << "type " << c.type << " range " << c.min << ".." << c.max << " lsb "
                                           << c.lsbController << " x " << c.x);
        EXPECT_EQ (slot.getValue(), c.value);
        EXPECT_EQ (slot.getLsbValue(), c.lsbValue);
        EXPECT_EQ (slot.getParamValue(), c.paramValue);
    }
}

TEST (MidiOutputSlot, SevenBitParameterWithWideRangeIsHeld)
{
    // setLsbController widens the range without setting the 14-bit flag: an RPN
    // then still carries a 7-bit value and must not exceed 127.
    MidiOutputSlot slot;
    slot.setLsbController (33);
    slot.setType (MidiOutputSlot::rpn);
    ASSERT_FALSE (slot.is14Bit());
    ASSERT_EQ (slot.getMaxValue(), 16383);

    slot.setNormalisedValue (0.5f);
    EXPECT_EQ (slot.getParamValue(), 127);
}

TEST (MidiOutputSlot, LsbControllerWidensTheRangeOnce)
{
    MidiOutputSlot slot;
    slot.setController (1);
    slot.setMinValue (5);

    slot.setLsbController (33);
    EXPECT_EQ (slot.getLsbController(), 33);
    EXPECT_TRUE (slot.hasLsbController());
    EXPECT_EQ (slot.getMinValue(), 0);
    EXPECT_EQ (slot.getMaxValue(), 16383);
    EXPECT_FALSE (slot.is14Bit()); // the flag is left alone

    slot.setMaxValue (9000);
    slot.setLsbController (34);
    EXPECT_EQ (slot.getLsbController(), 34);
    EXPECT_EQ (slot.getMaxValue(), 9000);

    slot.setNormalisedValue (1.0f);
    slot.markLsbSent();
    ASSERT_NE (slot.getSentLsbValue(), 0);
    slot.setController (7);
    EXPECT_EQ (slot.getController(), 7);
    EXPECT_FALSE (slot.hasLsbController());
    EXPECT_EQ (slot.getMaxValue(), 9000); // 7-bit again, range kept

    // The LSB values are the audio thread's: it clears them with the next value.
    slot.setNormalisedValue (1.0f);
    EXPECT_EQ (slot.getLsbValue(), 0);
    EXPECT_EQ (slot.getSentLsbValue(), 0);

    slot.setLsbController (-7); // any negative number means none
    EXPECT_EQ (slot.getLsbController(), -1);
    EXPECT_EQ (slot.getMaxValue(), 9000);
}

TEST (MidiOutputSlot, ChangedUntilMarkedSent)
{
    MidiOutputSlot slot;
    slot.setNormalisedValue (0.5f);
    EXPECT_TRUE (slot.hasChanged());
    slot.markMsbSent();
    EXPECT_FALSE (slot.hasChanged());
    EXPECT_EQ (slot.getSentValue(), 63);

    slot.setLsbController (33);
    slot.setNormalisedValue (0.5f);
    slot.markMsbSent();
    EXPECT_TRUE (slot.hasChanged()); // the LSB still differs
    slot.markLsbSent();
    EXPECT_FALSE (slot.hasChanged());
}

TEST (MidiOutputSlot, OnlyTheValueOfItsOwnTypeCounts)
{
    // An RPN leaves its parameter value behind when the slot becomes a control
    // change again; that stale value must not make the slot send for ever.
    MidiOutputSlot slot;
    slot.setType (MidiOutputSlot::nrpn);
    slot.setNormalisedValue (0.75f);
    ASSERT_TRUE (slot.hasChanged());

    slot.setType (MidiOutputSlot::controlChange);
    EXPECT_FALSE (slot.hasChanged());
    slot.setNormalisedValue (0.5f);
    EXPECT_TRUE (slot.hasChanged());
    slot.markMsbSent();
    EXPECT_FALSE (slot.hasChanged());

    slot.setType (MidiOutputSlot::systemExclusive);
    EXPECT_FALSE (slot.hasChanged());
    slot.setType (99);
    EXPECT_FALSE (slot.hasChanged());
}

TEST (MidiOutputSlot, AChangeHeldOpenReachesTheAudioThreadWhole)
{
    // A 14-bit control change 7/39 over 100..9000 that has sent 9000.
    MidiOutputSlot slot;
    slot.setController (7);
    slot.setLsbController (39);
    slot.setMinValue (100);
    slot.setMaxValue (9000);
    slot.setNormalisedValue (1.0f);
    slot.markMsbSent();
    slot.markLsbSent();

    // A new controller pair as the panel writes it: the controller (no LSB
    // controller: 7-bit), the LSB controller (range widened), the range.
    slot.beginSettingsChange();
    slot.setController (10);
    slot.setLsbController (42);
    slot.beginSettingsChange(); // changes nest
    slot.setMinValue (100);
    slot.endSettingsChange();
    EXPECT_EQ (slot.getController(), 10); // the getters show each setting at once
    EXPECT_EQ (slot.getMaxValue(), 16383);

    // Meanwhile the audio thread goes on with the settings it had.
    slot.setNormalisedValue (1.0f);
    EXPECT_EQ (slot.getSettingsInUse().controller, 7);
    EXPECT_EQ (slot.getSettingsInUse().lsbController, 39);
    EXPECT_EQ (slot.getValue(), 70);
    EXPECT_EQ (slot.getLsbValue(), 40);
    EXPECT_FALSE (slot.hasChangedFor (MidiOutputSlot::controlChange));

    slot.setMaxValue (9000);
    slot.endSettingsChange();
    slot.setNormalisedValue (1.0f);
    const auto& inUse = slot.getSettingsInUse();
    EXPECT_EQ (inUse.controller, 10);
    EXPECT_EQ (inUse.lsbController, 42);
    EXPECT_EQ (inUse.minValue, 100);
    EXPECT_EQ (inUse.maxValue, 9000);
    EXPECT_TRUE (inUse.fourteenBit);

    // The new pair gets the whole value, although its upper part is the same.
    EXPECT_EQ (slot.getValue(), 70);
    EXPECT_EQ (slot.getLsbValue(), 40);
    EXPECT_EQ (slot.getSentLsbValue(), 0);
    EXPECT_TRUE (slot.hasChangedFor (MidiOutputSlot::controlChange));
}

TEST (MidiOutputSlot, TemplateTokens)
{
    struct Case
    {
        const char* text;
        juce::StringArray tokens;
        const char* readBack;
    };

    const Case cases[] = {
        { "f0;43:10 xx f7", { "f0", "43", "10", "xx", "f7" }, "f0 43 10 xx f7" },
        { "f0 43  10 xx f7", { "f0", "43", "", "10", "xx", "f7" }, "f0 43  10 xx f7" },
        { "#t 41 ## f7", { "#t", "41", "##", "f7" }, "#t 41 ## f7" },
        { "f0 43 10 xx", {}, "" },    // no final f7
        { "F0 43 10 xx F7", {}, "" }, // the keyword is lower case
        { "f0 43 f7 10", {}, "" },
        { "f0 80 xx f7", {}, "" },  // 0x80 would end the message early
        { "f0 7f 1ff f7", {}, "" }, // low 8 bits 0xff
        { "f0 -1 f7", {}, "" },     // negated: 0xff
        { "F0 7f f7", {}, "" },     // upper-case F0 is the byte 0xF0
        { "", {}, "" },
        { "f7", { "f7" }, "f7" },
        { "f0 7F xx f7", { "f0", "7F", "xx", "f7" }, "f0 7F xx f7" }, // tokens keep their case
    };

    for (const auto& c : cases)
    {
        MidiOutputSlot slot;
        slot.setSysExTemplate (c.text);
        EXPECT_EQ (slot.getSysExTokens(), c.tokens) << c.text;
        EXPECT_EQ (slot.getSysExText(), c.readBack) << c.text;
    }
}

TEST (MidiOutputSlot, TemplateReplacementAndName)
{
    MidiOutputSlot slot;
    slot.setSysExTemplate ("f0 01 f7");
    slot.setSysExTemplate ("f0 02 xx f7");
    EXPECT_EQ (slot.getSysExText(), "f0 02 xx f7");
    {
        const auto reader = slot.readSysExTemplate();
        slot.setSysExTemplate ("f0 03 f7"); // the reader's template stays alive
        EXPECT_EQ (reader->getText(), "f0 02 xx f7");
        slot.setSysExTemplate ("f0 04 f7");
        EXPECT_EQ (reader->getText(), "f0 02 xx f7");
    }
    slot.setSysExTemplate ("f0 05 f7");
    EXPECT_EQ (slot.readSysExTemplate()->getText(), "f0 05 f7");

    slot.setName ("FILTER");
    EXPECT_EQ (slot.getName(), "FILTER");
}
