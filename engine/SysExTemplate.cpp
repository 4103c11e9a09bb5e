/*
 * Parses a template text once into a list of steps, then replays those steps to fill a message
 * body. The constructor turns tokens into steps through readToken() and moves both lists into
 * place only after the last token has passed. buildBody() walks the steps in order and feeds data,
 * channel and value bytes to the caller's SysExChecksum while a region is open, so that object's
 * kind carries over between calls.
 */
#include "SysExTemplate.h"

namespace CoreAudio
{
namespace
{
/** An unsigned hexadecimal number the C library's way: an optional sign, an
    optional 0x prefix, then hexadecimal digits up to the first other character
    (none gives 0); a minus sign negates in unsigned arithmetic. Only the low 8
    bits are of interest, and those survive any overflow of the accumulation. */
juce::uint8 parseHexByte (const juce::String& token)
{
    auto text = token.getCharPointer();
    bool negative = false;

    if (*text == '+' || *text == '-')
        negative = (text.getAndAdvance() == '-');

    // The prefix is skipped only when a hex digit follows it: 0x7f reads as 7f, while 0xg stops at
    // the x and gives 0.
    if (*text == '0' && (text[1] == 'x' || text[1] == 'X') && juce::CharacterFunctions::getHexDigitValue (text[2]) >= 0)
        text += 2;

    juce::uint32 number = 0;

    for (int digit; (digit = juce::CharacterFunctions::getHexDigitValue (*text)) >= 0; ++text)
        number = number * 16 + (juce::uint32) digit;

    if (negative)
        number = 0u - number;

    // For example, -ff becomes ffffff01 and gives 01, and 17f gives 7f.
    return (juce::uint8) (number & 0xff);
}
} // namespace

SysExTemplate::SysExTemplate (const juce::String& text)
{
    juce::StringArray split;
    split.addTokens (text, " ;:", "\"");

    if (split.isEmpty() || split[split.size() - 1] != "f7")
        return;

    std::vector<Step> readSteps;
    readSteps.reserve ((size_t) split.size());

    for (const auto& token : split)
    {
        Step step;

        // One rejected token drops the whole template: both members are still empty here, so
        // buildBody() returns false.
        if (! readToken (token, step))
            return;

        readSteps.push_back (step);
    }

    tokens = std::move (split);
    steps = std::move (readSteps);
}

bool SysExTemplate::readToken (const juce::String& token, Step& step)
{
    // Compared exactly and in this order: the keywords are lower case only.
    struct Keyword
    {
        const char* text;
        Step step;
    };

    static const Keyword keywords[] = {
        { "#s", { Op::startChecksum, SysExChecksum::plainSum } },
        { "#t", { Op::startChecksum, SysExChecksum::complement } },
        { "#x", { Op::startChecksum, SysExChecksum::exclusiveOr } },
        { "f0", { Op::frameStart, 0 } },
        { "f7", { Op::frameEnd, 0 } },
        { "##", { Op::endChecksum, 0 } },
        { "--", { Op::channel, 0 } },
        { "xx", { Op::value, 0 } },
    };

    // f0 and f7 must be matched before the hex reading below, which would reject them as bytes of
    // 0x80 or above.
    for (const auto& keyword : keywords)
    {
        if (token == keyword.text)
        {
            step = keyword.step;
            return true;
        }
    }

    step = { Op::dataByte, parseHexByte (token) };
    return step.argument < 0x80;
}

juce::String SysExTemplate::getText() const
{
    return tokens.joinIntoString (" ");
}

bool SysExTemplate::buildBody (Body& body, SysExChecksum& checksum, int channel, int value) const noexcept
{
    body.size = 0;
    body.carriesValue = false;

    if (steps.empty())
        return false;

    checksum.startMessage();
    bool accumulating = false;

    auto append = [&body] (juce::uint8 byte)
    {
        if (body.size == maxBodySize)
            return false;

        body.bytes[(size_t) body.size++] = byte;
        return true;
    };

    auto appendData = [&] (juce::uint8 byte)
    {
        if (accumulating)
            checksum.add (byte);

        return append (byte);
    };

    // With "f0 #t 10 20 ## f7" the region sums 0x10 + 0x20 = 48, the checksum is 128 - 48 = 80,
    // and the body becomes 10 20 50.
    for (const auto& step : steps)
    {
        bool fits = true;

        switch (step.op)
        {
        case Op::startChecksum:
            checksum.kind = step.argument;
            accumulating = true;
            break;
        case Op::frameStart:
            if (accumulating)
                checksum.add (0x7f);
            break;
        case Op::frameEnd:
            // A region still open at f7 gets its checksum byte here; after "##" the flag is down
            // and no second one is written.
            if (accumulating)
                fits = append (checksum.takeChecksumByte());
            break;
        case Op::endChecksum:
            accumulating = false;
            fits = append (checksum.takeChecksumByte());
            break;
        case Op::channel:
            fits = appendData ((juce::uint8) (juce::jlimit (1, 16, channel) - 1));
            break;
        case Op::value:
            body.carriesValue = true;
            fits = appendData ((juce::uint8) juce::jlimit (0, 127, value));
            break;
        case Op::dataByte:
            fits = appendData (step.argument);
            break;
        }

        // The body keeps the bytes that fitted, so only the return value tells the caller that it
        // is incomplete.
        if (! fits)
            return false;
    }

    return true;
}
} // namespace CoreAudio
