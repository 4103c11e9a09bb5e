/*
 * Pins the contract of GenericParameter: a normalised value from 0 to 1, seen through four kinds
 * as a plain number, a ranged number, an integer or a switch. Setting a usable value runs the
 * callback given at creation. The notifying setters do the same and also reach the owning
 * processor's listeners when the parameter is automatable. CallbackCounter observes the first path
 * and RecordingHost the second, so the tests can tell them apart.
 */
#include "GenericParameter.h"
#include "BareProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The callback keeps a pointer to this counter, so the counter must stay in place while a
// parameter can still call it. Several parameters may share one, and the total then covers them
// together.
struct CallbackCounter
{
    int calls = 0;
    GenericParameter::Callback callback()
    {
        return [this] (GenericParameter&) { ++calls; };
    }
};

// A processor that only owns parameters, so that the notifying setters have a
// host index and a listener that records what the host would be told.
struct RecordingHost : public juce::AudioProcessorListener
{
    // Parameter index and normalised value, in order of arrival.
    std::vector<std::pair<int, float>> changes;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back (index, value);
    }
    // Pure virtual in the listener, so a body is required even though nothing is recorded.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

} // namespace

TEST (GenericParameter, DefaultsOfTheFourKinds)
{
    CallbackCounter counter;
    auto plain = GenericParameter::createPlain (counter.callback(), 0, "SEQ1:Freq", 0.44f);
    // The arguments run minimum, maximum, default, automatable. The default 4 is stored
    // normalised: (4 - 1) / (64 - 1) = 3/63.
    auto ranged = GenericParameter::createRanged (counter.callback(), 0, "SEQ1:RatioDenum", 1.0f, 64.0f, 4.0f, false);
    auto integer = GenericParameter::createInteger (counter.callback(), 0, "SEQ1:NumSteps", 1, 128, 8, false);
    // The default 9 lies above the maximum 3, so it is held at 3, which normalises to 1.
    auto clamped = GenericParameter::createInteger (counter.callback(), 0, "x", 1, 3, 9, false);
    auto on = GenericParameter::createSwitch (counter.callback(), 0, "SEQ1:Active", true, true);

    EXPECT_FLOAT_EQ (plain->getDefaultValue(), 0.44f);
    EXPECT_TRUE (plain->isAutomatable());
    EXPECT_FLOAT_EQ (ranged->getDefaultValue(), 3.0f / 63.0f);
    EXPECT_FALSE (ranged->isAutomatable());
    EXPECT_EQ (integer->getDefaultValue(), 7.0f / 127.0f);
    EXPECT_EQ (integer->getIntValue(), 8);
    EXPECT_EQ (clamped->getDefaultValue(), 1.0f);
    EXPECT_EQ (on->getDefaultValue(), 1.0f);
    EXPECT_EQ (on->getValue(), 1.0f);
    EXPECT_EQ (counter.calls, 0) << "creating a parameter runs no callback";
}

TEST (GenericParameter, SetValueRunsTheCallbackEveryTime)
{
    CallbackCounter counter;
    auto p = GenericParameter::createPlain (counter.callback(), 2, "SEQ3:Slew", 0.0f);
    p->setValue (0.25f);
    // The same value again still counts: the callback isn't skipped when nothing changes.
    p->setValue (0.25f);
    EXPECT_EQ (counter.calls, 2);
    EXPECT_EQ (p->getValue(), 0.25f);
    // The lane index counts from 0, while the id counts from 1.
    EXPECT_EQ (p->getLaneIndex(), 2);
}

TEST (GenericParameter, BadHostValuesAreKeptInRangeOrDropped)
{
    CallbackCounter counter;
    auto p = GenericParameter::createPlain (counter.callback(), 0, "SEQ1:Freq", 0.44f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : { nan, inf, -inf })
    {
        p->setValue (bad);
        p->setValueNotifying (bad);
        EXPECT_EQ (p->getValue(), 0.44f);
    }
    EXPECT_EQ (counter.calls, 0) << "a dropped value changes nothing";

    // Finite values out of range are clamped, not dropped, so both of these run the callback.
    p->setValue (1.5f);
    EXPECT_EQ (p->getValue(), 1.0f);
    p->setValue (-3.0f);
    EXPECT_EQ (p->getValue(), 0.0f);
    EXPECT_EQ (counter.calls, 2);
}

TEST (GenericParameter, IntValueRoundsHalfToEvenAndClamps)
{
    CallbackCounter counter;
    auto steps = GenericParameter::createInteger (counter.callback(), 1, "SEQ2:NumSteps", 1, 128, 8, false);
    // The integer is minimum + (maximum - minimum) * value: 1 + 127 * 1 = 128, and 1 + 127 * 0 =
    // 1.
    steps->setValue (1.0f);
    EXPECT_EQ (steps->getIntValue(), 128);
    steps->setValue (0.0f);
    EXPECT_EQ (steps->getIntValue(), 1);

    // The ties 0.5 and 1.5 together tell the rounding rules apart: half up would give 1 and 2,
    // half down 0 and 1, half to even gives 0 and 2.
    auto zoom = GenericParameter::createInteger (counter.callback(), 0, "SEQ1:Hzoom", -5, 5, 0, false);
    zoom->setValue (0.55f); // -5 + 10 * 0.55 = 0.5 in single precision: ties go to even
    EXPECT_EQ (zoom->getIntValue(), 0);
    zoom->setValue (0.65f); // 1.5
    EXPECT_EQ (zoom->getIntValue(), 2);
}

TEST (GenericParameter, Texts)
{
    CallbackCounter counter;
    auto sw = GenericParameter::createSwitch (counter.callback(), 0, "SEQ1:SnapGridH", false, false);
    // Exactly 0.5 is still off; a switch turns on above it. The argument 1.0f is ignored, since
    // getText describes the held value.
    sw->setValue (0.5f);
    EXPECT_EQ (sw->getText (1.0f, 10), "OFF");
    sw->setValue (0.51f);
    EXPECT_EQ (sw->getText (0.0f, 10), "ON");

    auto direction = GenericParameter::createInteger (counter.callback(), 0, "SEQ1:Direction", 1, 5, 1, true);
    direction->setValue (0.5f);
    EXPECT_EQ (direction->getText (0.0f, 1), "3") << "the text of the held value, not of the argument";

    auto gain = GenericParameter::createRanged (counter.callback(), 0, "SEQ1:Gain", -1.0f, 1.0f, 0.0f, true);
    // -1 + 2 * 0.75 = 0.5. The length 0 passed below does not shorten the text.
    gain->setValue (0.75f);
    EXPECT_EQ (gain->getText (0.0f, 0), "0.5");
    auto freq = GenericParameter::createPlain (counter.callback(), 0, "SEQ1:Freq", 0.44f);
    EXPECT_EQ (freq->getText (0.0f, 0), "0.44");

    // (0.25 + 1) / 2 = 0.625; in the next line the 0 gives (0 + 1) / 2 = 0.5, the middle of the
    // range.
    EXPECT_EQ (gain->getValueForText ("0.25"), 0.625f) << "read in the range's own units";
    EXPECT_EQ (gain->getValueForText ("abc"), 0.5f) << "no number reads as 0";

    // Unlike getText, getName does cut to the given length, and a zero or negative length gives an
    // empty name.
    EXPECT_EQ (freq->getName (4), "SEQ1");
    EXPECT_EQ (freq->getName (0), "");
    EXPECT_EQ (freq->getName (-1), "");
    EXPECT_EQ (freq->getName (100), "SEQ1:Freq");
    EXPECT_EQ (freq->getLabel(), "");
    EXPECT_EQ (sw->getNumSteps(), 2);
    EXPECT_EQ (freq->getNumSteps(), 0x7fffffff);
}

TEST (GenericParameter, NotifyingSettersTellTheHostOnlyWhenAutomatable)
{
    BareProcessor processor;
    RecordingHost host;
    processor.addListener (&host);

    CallbackCounter counter;
    // addParameter takes ownership of a raw pointer, hence the release; the pointers stay usable
    // while the processor lives.
    auto* gainOutMode =
        GenericParameter::createInteger (counter.callback(), 0, "SEQ1:GainOutMode", 1, 3, 2, false).release();
    auto* gain = GenericParameter::createRanged (counter.callback(), 0, "SEQ1:Gain", -1.0f, 1.0f, 0.0f, true).release();
    auto* active = GenericParameter::createSwitch (counter.callback(), 0, "SEQ1:Active", false, true).release();
    // The order of adding sets the host indices 0, 1 and 2 that the recorded changes are checked
    // against.
    processor.addParameter (gainOutMode);
    processor.addParameter (gain);
    processor.addParameter (active);

    gainOutMode->setIntValueNotifying (0);
    EXPECT_EQ (gainOutMode->getValue(), 0.0f) << "0 is clamped to the minimum 1";
    EXPECT_TRUE (host.changes.empty());

    gain->setRangedValueNotifying (0.5f);
    active->setBoolValueNotifying (true);
    gain->setValueNotifying (0.25f);
    ASSERT_EQ (host.changes.size(), 3u);
    // The host is told the normalised value, not the ranged one: (0.5 + 1) / 2 = 0.75.
    EXPECT_EQ (host.changes[0], std::make_pair (1, 0.75f));
    EXPECT_EQ (host.changes[1], std::make_pair (2, 1.0f));
    EXPECT_EQ (host.changes[2], std::make_pair (1, 0.25f));
    // Four setters ran, so four callbacks, including the one for the change the host was not told
    // of.
    EXPECT_EQ (counter.calls, 4);

    // The processor keeps a plain pointer to the listener. As host is declared later it is
    // destroyed first, so it has to be taken off here.
    processor.removeListener (&host);
}
