#include "MemoryBlockText.h"

namespace MemoryBlockText
{
namespace
{
/** The framework decodes every character from '+' to 'z' as six bits (the
    ones outside the alphabet as zero) and skips all others. */
bool carriesBits (juce::juce_wchar c) noexcept
{
    return c >= '+' && c <= 'z';
}

juce::int64 bytesReachedBy (juce::String::CharPointerType chars)
{
    juce::int64 numChars = 0;

    for (auto c = *chars; c != 0; c = *++chars)
        if (carriesBits (c))
            ++numChars;

    return (numChars * 6 + 7) / 8;
}
} // namespace

juce::String encode (const juce::MemoryBlock& block)
{
    return block.toBase64Encoding();
}

juce::MemoryBlock decode (const juce::String& text)
{
    auto dot = text.indexOfChar ('.');

    if (dot < 0)
        return {};

    auto count = text.substring (0, dot).getLargeIntValue();

    if (count < 0)
        return {};

    auto payload = text.substring (dot + 1);
    count = juce::jmin (count, bytesReachedBy (payload.getCharPointer()));

    juce::MemoryBlock block;
    block.fromBase64Encoding (juce::String (count) + "." + payload);
    return block;
}
} // namespace MemoryBlockText
