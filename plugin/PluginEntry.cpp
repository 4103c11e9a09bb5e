#include "TidewellAudioProcessor.h"
#include "TidewellAudioProcessorEditor.h"

// The plug-in the framework makes for each instance: a processor with the
// system's MIDI devices and its window.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TidewellAudioProcessor (nullptr, [] (TidewellAudioProcessor& processor)
                                       { return new TidewellAudioProcessorEditor (processor); });
}
