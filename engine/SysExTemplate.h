#pragma once

#include "SysExChecksum.h"

#include <array>
#include <vector>

namespace CoreAudio
{
/** A lane's system-exclusive message template, split into tokens and read once
    into steps, so that building a message on the audio thread parses nothing and
    allocates nothing.

    Tokens are separated by blanks, semicolons and colons. "xx" is the lane's
    value, "--" the channel, "#t", "#s" and "#x" open a checksum region, "##"
    closes it, "f0" and the final "f7" mark the frame, and every other token is a
    hexadecimal byte. A template is only kept when its last token is "f7" and each
    hexadecimal byte is a 7-bit data byte: a byte of 0x80 or above inside the
    frame would end the message early on the wire.

    Objects are immutable once built; a slot swaps whole templates. */
class SysExTemplate
{
public:
    /** Bytes between F0 and F7 that one message may carry. */
    static constexpr int maxBodySize = 24;

    struct Body
    {
        std::array<juce::uint8, maxBodySize> bytes {};
        int size = 0;
        bool carriesValue = false; // the template has an "xx" token
    };

    /** A template without tokens: it sends nothing. */
    SysExTemplate() = default;

    /** Splits and checks the text; an unusable text gives a template without tokens. */
    explicit SysExTemplate (const juce::String& text);

    bool hasTokens() const noexcept { return ! steps.empty(); }
    const juce::StringArray& getTokens() const noexcept { return tokens; }

    /** The tokens joined with single blanks. */
    juce::String getText() const;

    /** Builds the bytes between F0 and F7 for a value (held to 0..127) and a
        channel (1..16). Returns false, leaving nothing to send, when the template
        has no tokens or would need more than maxBodySize bytes: a message cut
        short would carry a wrong checksum or lose its value. */
    bool buildBody (Body& body, SysExChecksum& checksum, int channel, int value) const noexcept;

private:
    enum class Op : juce::uint8
    {
        startChecksum, // argument: the checksum kind
        frameStart,
        frameEnd,
        endChecksum,
        channel,
        value,
        dataByte // argument: the byte
    };

    struct Step
    {
        Op op;
        juce::uint8 argument;
    };

    /** The step for one token; false when it is a byte of 0x80 or above. */
    static bool readToken (const juce::String& token, Step& step);

    juce::StringArray tokens;
    std::vector<Step> steps;
};
} // namespace CoreAudio
