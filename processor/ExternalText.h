#pragma once

#include <juce_core/juce_core.h>

/** Text from bytes that come from outside: a file, a host's state. */
namespace ExternalText
{
/** UTF-16 with a byte order mark, or else UTF-8 (a byte order mark skipped),
    up to the first zero byte. Bytes that are not well-formed UTF-8 (overlong
    forms, surrogates, cut sequences) make the whole text single-byte text,
    one character per byte.

    The framework takes malformed UTF-8 in more readily, and then mis-counts
    it: copying part of such a string (an attribute, a substring) writes
    beyond the memory it sized for it. Only well-formed text leaves here. */
juce::String fromBytes (const void* data, size_t size);
} // namespace ExternalText
