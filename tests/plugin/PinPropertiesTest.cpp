// A host asks the module what each of its audio pins is (effGetInputProperties,
// effGetOutputProperties) and hands it a record of the free headers' layout:
// 80 bytes, ending with the 8-byte short label. The answer must stay inside
// those 80 bytes for every pin, and for the indices past the last one.
#include "VstTestHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using tidewell_test::VstTestHost;

namespace
{
static_assert (sizeof (VstPinProperties) == 80, "the layout hosts hand over");

/** The host's record inside a larger block of memory filled with a pattern,
    so that any byte written outside the record shows. */
class GuardedPinProperties
{
public:
    GuardedPinProperties() { memory.fill (guard); }

    void* record() { return memory.data() + offset; }

    VstPinProperties answer() const
    {
        VstPinProperties properties;
        std::memcpy (&properties, memory.data() + offset, sizeof (properties));
        return properties;
    }

    /** The places around the record whose guard was overwritten. */
    std::vector<int> overwrittenGuard() const
    {
        std::vector<int> places;
        for (int i = 0; i < (int) memory.size(); ++i)
        {
            const bool inRecord = i >= offset && i < offset + (int) sizeof (VstPinProperties);
            if (! inRecord && memory[(size_t) i] != guard)
                places.push_back (i - offset);
        }
        return places;
    }

private:
    static constexpr unsigned char guard = 0xa5;
    static constexpr int offset = 64;
    alignas (VstPinProperties) std::array<unsigned char, 256> memory;
};

/** The text of a field, and whether it ends inside the field. */
std::string fieldText (const char* field, size_t size, bool& terminated)
{
    const auto length = strnlen (field, size);
    terminated = length < size;
    return std::string (field, length);
}

struct ExpectedPin
{
    bool input;
    int index;
    const char* label;
    const char* shortLabel;
};

// Every bus is stereo: the label is the bus's name and the channel's, the short
// label as much of it as its field holds with the end of the text.
const ExpectedPin expectedPins[] = {
    { true, 0, "Input L", "Input L" },
    { true, 1, "Input R", "Input R" },
    { false, 0, "Main Output L", "Main Ou" },
    { false, 1, "Main Output R", "Main Ou" },
    { false, 2, "SEQ1 Output L", "SEQ1 Ou" },
    { false, 3, "SEQ1 Output R", "SEQ1 Ou" },
    { false, 4, "SEQ2 Output L", "SEQ2 Ou" },
    { false, 5, "SEQ2 Output R", "SEQ2 Ou" },
    { false, 6, "SEQ3 Output L", "SEQ3 Ou" },
    { false, 7, "SEQ3 Output R", "SEQ3 Ou" },
    { false, 8, "SEQ4 Output L", "SEQ4 Ou" },
    { false, 9, "SEQ4 Output R", "SEQ4 Ou" },
    { true, 2, "", "" },
    { true, 3, "", "" },
    { true, 1000, "", "" },
    { true, -1, "", "" },
    { false, 10, "", "" },
    { false, 11, "", "" },
    { false, 1000, "", "" },
    { false, -1, "", "" },
};

// By either name a host may enter the module.
class PinPropertiesTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { ASSERT_NE (host.effect, nullptr); }

    VstTestHost host { GetParam() };
};
} // namespace

INSTANTIATE_TEST_SUITE_P (EntryPoints, PinPropertiesTest, ::testing::Values ("VSTPluginMain", "main"),
                          [] (const auto& entryPoint) { return std::string (entryPoint.param); });

TEST_P (PinPropertiesTest, AnswersEveryPinInsideTheHostsRecord)
{
    ASSERT_EQ (host.effect->numInputs, 2);
    ASSERT_EQ (host.effect->numOutputs, 10);

    for (const auto& pin : expectedPins)
    {
        const auto name = std::string (pin.input ? "input " : "output ") + std::to_string (pin.index);
        const bool exists =
            pin.index >= 0 && pin.index < (pin.input ? host.effect->numInputs : host.effect->numOutputs);

        GuardedPinProperties memory;
        const auto answered =
            host.dispatch (pin.input ? effGetInputProperties : effGetOutputProperties, pin.index, 0, memory.record());
        EXPECT_EQ (answered, exists ? 1 : 0) << name;
        EXPECT_EQ (memory.overwrittenGuard(), std::vector<int>()) << name << ": bytes written past the record";

        const auto properties = memory.answer();
        bool labelEnds = false, shortLabelEnds = false;
        EXPECT_EQ (fieldText (properties.label, sizeof (properties.label), labelEnds), pin.label) << name;
        EXPECT_EQ (fieldText (properties.shortLabel, sizeof (properties.shortLabel), shortLabelEnds), pin.shortLabel)
            << name;
        EXPECT_TRUE (labelEnds && shortLabelEnds) << name << ": a text runs to the end of its field";

        const bool left = exists && pin.index % 2 == 0;
        EXPECT_EQ (properties.arrangementType, exists ? kSpeakerArrStereo : kSpeakerArrEmpty) << name;
        EXPECT_EQ (properties.flags, ! exists ? 0
                                     : left   ? kVstPinIsActive | kVstPinUseSpeaker | kVstPinIsStereo
                                              : kVstPinIsActive | kVstPinUseSpeaker)
            << name;
    }
}
