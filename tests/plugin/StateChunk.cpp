/*
 * Builds and takes apart the wrapper around the state document as plain bytes, and words a test's
 * failure message from two such chunks. The comparison unwraps both sides first, so the position
 * it reports counts from the start of the document, not of the header.
 */
#include "StateChunk.h"

#include <cstdint>
#include <cstring>

namespace tidewell_test
{
namespace
{
constexpr size_t headerSize = 8;
constexpr size_t shownAround = 60;

std::string around (const std::string& bytes, size_t at)
{
    // Position 100 shows bytes 40 to 159; position 10 would start below zero, so it starts at 0.
    const auto from = at > shownAround ? at - shownAround : 0;
    return "\"" + bytes.substr (from, 2 * shownAround) + "\"";
}
} // namespace

std::string wrappedState (const std::string& text)
{
    std::string bytes (headerSize, '\0');
    // The length counts the closing zero: a text of 10 characters stores 11 and makes a chunk of 8
    // + 11 = 19 bytes.
    const uint32_t magic = 0x21324356, length = (uint32_t) text.size() + 1;
    std::memcpy (bytes.data(), &magic, 4);
    std::memcpy (bytes.data() + 4, &length, 4);
    return bytes + text + '\0';
}

std::string stateText (const std::string& chunk)
{
    if (chunk.size() <= headerSize)
        return {};
    // Ends at the first zero byte; the stored length is not consulted.
    return std::string (chunk.c_str() + headerSize);
}

std::string firstDifference (const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return {};

    const auto a = stateText (expected), b = stateText (actual);
    if (a == b)
        return "the chunks differ outside their documents";

    size_t at = 0;
    // When one document is the beginning of the other, this stops at the shorter one's length.
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return "the documents (" + std::to_string (a.size()) + " and " + std::to_string (b.size()) +
           " characters) differ from character " + std::to_string (at) + ":\n  expected " + around (a, at) +
           "\n  actual   " + around (b, at);
}
} // namespace tidewell_test
