#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class GenericParameter;
class ProcessorMidiOutput;
class TidewellAudioProcessor;
struct SequencerLane;

/** Reads a host state document into a processor, in the document's order:
    MIDI output and its four destinations, parameters, the lanes' curves, step
    flags and step values, the number of visible panels.

    Values from a damaged document are limited to what the processor can
    play (a channel of 1..16, a message rate of at least one, a value range
    inside 0..16383 with its minimum at most its maximum, unit values that are
    numbers in 0..1, ...); missing elements leave that part as it was.

    Blocks wait only while the new state is put in place: the parameter
    values and the lanes' curves, rendered tables and steps are read into
    copies first, which takes milliseconds. Any thread but the audio thread:
    a host may load on a thread of its own while the window edits a curve;
    the lanes' curves are read and replaced only under their points locks. */
class StateDocumentReader
{
public:
    explicit StateDocumentReader (TidewellAudioProcessor& processor);

    void read (const juce::XmlElement& document);

    /** Longest lane name and system-exclusive template that a state carries;
        anything longer is cut (no editor produces such texts). */
    static constexpr int maxNameLength = 128;
    static constexpr int maxSysExTextLength = 1024;

    /** The stored panel count is limited to the panels there are. */
    static constexpr int minVisiblePanels = 1;
    static constexpr int maxVisiblePanels = 4;

private:
    /** What a document holds for one lane, read and rendered. */
    struct PreparedLane;
    using PreparedLanes = std::array<std::unique_ptr<PreparedLane>, 4>;
    /** Each lane parameter in host order with the value the document gives it. */
    using ParameterValues = std::vector<std::pair<GenericParameter*, float>>;

    void enterHostedMode();
    PreparedLanes prepareLanes (const juce::XmlElement& root) const;
    std::optional<ParameterValues> prepareParameters (const juce::XmlElement& root) const;
    void readPluginState (const juce::XmlElement& root, const juce::StringArray& deviceNames,
                          const std::optional<ParameterValues>& parameterValues, const PreparedLanes& prepared);
    void readMidiOutput (const juce::XmlElement& midi, const juce::StringArray& deviceNames);
    void selectStoredDevice (const juce::String& storedName, const juce::StringArray& deviceNames);
    void readMidiTarget (const juce::XmlElement& target, int slot);
    void setParameters (const ParameterValues& values);
    void applyRatesAgain();
    static void installLane (const PreparedLane& prepared, SequencerLane& lane);

    TidewellAudioProcessor& processor;
    ProcessorMidiOutput& engine;

    JUCE_DECLARE_NON_COPYABLE (StateDocumentReader)
};
