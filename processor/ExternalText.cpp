#include "ExternalText.h"

#include <cstring>

namespace ExternalText
{
namespace
{
using Byte = juce::uint8;

/** The length of the well-formed UTF-8 sequence that starts the bytes, or 0
    when they start with none (Unicode's table of well-formed byte sequences). */
size_t wellFormedLength (const Byte* p, size_t remaining)
{
    auto inRange = [p, remaining] (size_t i, Byte low, Byte high)
    { return i < remaining && p[i] >= low && p[i] <= high; };
    auto continuation = [&inRange] (size_t i) { return inRange (i, 0x80, 0xbf); };

    const Byte first = p[0];

    if (first < 0x80)
        return 1;
    if (first >= 0xc2 && first <= 0xdf)
        return continuation (1) ? 2 : 0;
    if (first == 0xe0)
        return inRange (1, 0xa0, 0xbf) && continuation (2) ? 3 : 0;
    if (first == 0xed)
        return inRange (1, 0x80, 0x9f) && continuation (2) ? 3 : 0;
    if (first >= 0xe1 && first <= 0xef)
        return continuation (1) && continuation (2) ? 3 : 0;
    if (first == 0xf0)
        return inRange (1, 0x90, 0xbf) && continuation (2) && continuation (3) ? 4 : 0;
    if (first >= 0xf1 && first <= 0xf3)
        return continuation (1) && continuation (2) && continuation (3) ? 4 : 0;
    if (first == 0xf4)
        return inRange (1, 0x80, 0x8f) && continuation (2) && continuation (3) ? 4 : 0;

    return 0;
}

/** The length of the run of ASCII bytes that starts the bytes, taken eight
    at a time where it can: almost every byte of a document is one. */
size_t asciiLength (const Byte* p, size_t size)
{
    constexpr juce::uint64 highBits = 0x8080808080808080ull;
    size_t i = 0;

    for (juce::uint64 word; i + sizeof (word) <= size; i += sizeof (word))
    {
        std::memcpy (&word, p + i, sizeof (word));
        if ((word & highBits) != 0)
            break;
    }

    while (i < size && p[i] < 0x80)
        ++i;

    return i;
}

bool isWellFormed (const Byte* p, size_t size)
{
    for (size_t i = 0;;)
    {
        i += asciiLength (p + i, size - i);

        if (i == size)
            return true;

        const auto length = wellFormedLength (p + i, size - i);

        if (length == 0)
            return false;

        i += length;
    }
}

juce::String fromSingleBytes (const Byte* p, size_t size)
{
    std::string utf8;
    utf8.reserve (size * 2);

    for (size_t i = 0; i < size; ++i)
    {
        const auto run = asciiLength (p + i, size - i);
        utf8.append (reinterpret_cast<const char*> (p + i), run);
        i += run;

        if (i < size)
        {
            utf8 += (char) (0xc0 | (p[i] >> 6));
            utf8 += (char) (0x80 | (p[i] & 0x3f));
        }
    }

    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

bool startsWithUtf16Mark (const Byte* p, size_t size)
{
    return size >= 2 && ((p[0] == 0xff && p[1] == 0xfe) || (p[0] == 0xfe && p[1] == 0xff));
}
} // namespace

juce::String fromBytes (const void* data, size_t size)
{
    const auto* p = static_cast<const Byte*> (data);

    if (p == nullptr || size == 0)
        return {};

    if (startsWithUtf16Mark (p, size))
    {
        // The framework turns UTF-16 into well-formed UTF-8 itself; given a
        // copy with room after it, as it may look one byte further.
        juce::MemoryBlock copy (size + 2, true);
        copy.copyFrom (p, 0, size);
        return juce::String::createStringFromData (copy.getData(), (int) size);
    }

    if (size >= 3 && p[0] == 0xef && p[1] == 0xbb && p[2] == 0xbf)
    {
        p += 3;
        size -= 3;
    }

    if (const auto* zero = std::memchr (p, 0, size))
        size = (size_t) (static_cast<const Byte*> (zero) - p);

    if (! isWellFormed (p, size))
        return fromSingleBytes (p, size);

    return juce::String::fromUTF8 (reinterpret_cast<const char*> (p), (int) size);
}
} // namespace ExternalText
