#pragma once

#include "TidewellAudioProcessor.h"

#include <memory>

/** The processors that the host-state and plug-in-preset targets load their
    inputs into, kept for the whole run: building one renders four lane curves
    and costs far more than reading most inputs. Every instance handed out is
    first put back into the state of a new instance, so that no input's effect
    reaches the next one and a failing input fails the same way on its own.

    A new instance here sends to the host and has already listed its two fake
    devices ("Synth A", "Synth B"), as one does after the host has prepared it:
    every load and every save lists them anyway. */
class ReusedProcessors
{
public:
    static ReusedProcessors& get();

    /** The instance an input is loaded into. */
    TidewellAudioProcessor& forInput() { return asNew (input); }

    /** The instance a saved state is loaded into, to see that it saves again
        to the same bytes. */
    TidewellAudioProcessor& forRoundTrip() { return asNew (roundTrip); }

    /** While it exists, the instance's lane curves load without being rendered:
        each gets a drawing area without extent, which the renderer skips, and
        its own back before the instance saves. For the round trip, whose
        tables nobody reads: rendering changes only a table, never a saved
        byte, and the input's own load has rendered its curves. */
    class UnrenderedCurves
    {
    public:
        explicit UnrenderedCurves (TidewellAudioProcessor& processor);
        ~UnrenderedCurves();

    private:
        TidewellAudioProcessor& processor;
        JUCE_DECLARE_NON_COPYABLE (UnrenderedCurves)
    };

    /** Puts the instances that an input reached back into the state of new
        ones, at the end of each input. Whatever the input made an instance
        hold (a slot's SysEx template, an open device, stored names) is freed
        again before libFuzzer compares the input's allocations with its
        frees: an input that seems to keep memory is run a second time, to
        look for a leak. */
    void afterInput();

    /** True when both instances equal new ones in everything the targets read,
        as they do after afterInput(): saved state, curve points and tables,
        the state-loaded flag and hosted mode. */
    bool areAsNew();

private:
    ReusedProcessors();

    bool isAsNew (TidewellAudioProcessor& processor);

    /** Resets the instance in place if a document reached it, or, once it is
        in hosted mode (which has no way back), replaces it with the spare. */
    TidewellAudioProcessor& asNew (std::unique_ptr<TidewellAudioProcessor>& instance);
    void reset (TidewellAudioProcessor& processor);

    std::unique_ptr<TidewellAudioProcessor> makeNew();

    // Never loaded into: the state every reset returns to.
    std::unique_ptr<TidewellAudioProcessor> pristine;
    juce::MemoryBlock pristineState;
    // The pristine document without its lanes, which the reset copies directly
    // from the pristine instance instead of rendering their curves again.
    std::unique_ptr<juce::XmlElement> pristineSettings;

    std::unique_ptr<TidewellAudioProcessor> input, roundTrip, spare;
};
