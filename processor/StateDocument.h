#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class TidewellAudioProcessor;

/** The host state: one XML document with the MIDI output settings and the
    four lanes' MIDI destinations, every parameter, each lane's curve, curve-step
    flags and step values, and the number of visible lane panels. The host
    stores it in the framework's binary wrapper; plug-in presets carry the same
    bytes. */
namespace StateDocument
{
/** The document of the processor's current state. */
std::unique_ptr<juce::XmlElement> create (TidewellAudioProcessor& processor);

/** Reads a document into the processor: the plug-in's own state, or the
    sibling host's marker, which switches the instance into hosted mode. Any
    other root changes nothing. Damaged values load as the nearest sound ones.
    No audio block runs while it loads. */
void apply (TidewellAudioProcessor& processor, const juce::XmlElement& document);

/** The framework's state wrapper around the document's text. */
void pack (const juce::XmlElement& document, juce::MemoryBlock& destData);

/** The document inside a state wrapper; nullptr for bytes that are too few,
    carry another magic number or hold no readable document. Unlike the
    framework's own unpacking, text that is not valid UTF-8 is read as
    single-byte text, so the reader never steps beyond it. */
std::unique_ptr<juce::XmlElement> unpack (const void* data, int sizeInBytes);
} // namespace StateDocument
