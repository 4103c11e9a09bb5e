#pragma once

#include <juce_core/juce_core.h>

/** The framework's memory-block text form, as plug-in preset files carry the
    state bytes: the byte count in decimal, a dot, then one character per six
    bits, least significant bit of the first byte first, from the alphabet
    ".", "A".."Z", "a".."z", "0".."9", "+". */
namespace MemoryBlockText
{
juce::String encode (const juce::MemoryBlock& block);

/** The bytes of the text; an empty block when the text has no dot or its
    count is negative. The count only sizes the block: a count beyond what
    the characters carry would only add zero bytes, so the block is cut to
    the bytes the characters reach. That keeps a damaged or hostile count
    (the framework would take -1 as a request for the whole address space)
    from allocating more than the text itself. Otherwise the result is the
    framework's decoding, bit for bit. */
juce::MemoryBlock decode (const juce::String& text);
} // namespace MemoryBlockText
