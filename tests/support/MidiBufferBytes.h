/*
 * Turns a MidiBuffer into a list of events that compare by value and print as hex, so that a test
 * can match whole buffers.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** One event of a MidiBuffer as plain bytes, for comparing whole messages. */
struct MidiEventBytes
{
    int samplePosition;
    std::vector<int> bytes;

    bool operator== (const MidiEventBytes& other) const
    {
        return samplePosition == other.samplePosition && bytes == other.bytes;
    }
};

inline std::vector<MidiEventBytes> eventsOf (const juce::MidiBuffer& buffer)
{
    std::vector<MidiEventBytes> events;

    /* The metadata only points into the buffer; copying the bytes lets the result outlive it. */
    for (const auto metadata : buffer)
        events.push_back (
            { metadata.samplePosition, std::vector<int> (metadata.data, metadata.data + metadata.numBytes) });

    return events;
}

inline std::ostream& operator<< (std::ostream& stream, const MidiEventBytes& event)
{
    stream << "@" << event.samplePosition << ":";

    /* Padding keeps two digits per byte: 144, 60, 5 at sample 17 prints "@17: 90 3C 05". */
    for (int byte : event.bytes)
        stream << " " << juce::String::toHexString (byte).paddedLeft ('0', 2).toUpperCase();

    return stream;
}
