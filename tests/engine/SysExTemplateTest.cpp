#include "SysExTemplate.h"

#include <gtest/gtest.h>

using namespace CoreAudio;

namespace
{
/** The body a template builds, or nothing (an empty vector and false). */
struct Built
{
    bool sent;
    std::vector<int> body;
    bool carriesValue;
};

Built build (const char* text, int value, int channel, SysExChecksum& checksum)
{
    SysExTemplate sysExTemplate { juce::String (text) };
    SysExTemplate::Body body;
    const bool sent = sysExTemplate.buildBody (body, checksum, channel, value);
    return { sent, std::vector<int> (body.bytes.begin(), body.bytes.begin() + body.size), body.carriesValue };
}

Built build (const char* text, int value = 0, int channel = 1)
{
    SysExChecksum checksum;
    return build (text, value, channel, checksum);
}
} // namespace

TEST (SysExTemplate, BodiesAndChecksums)
{
    struct Case
    {
        const char* text;
        int value, channel;
        std::vector<int> body;
    };

    const Case cases[] = {
        // 128 minus the 7-bit sum: 0x40 + 0x00 + 0x7F + 0x20 = 0xDF, 0x5F, 0x21
        { "f0 41 10 #t 40 00 7f xx ## f7", 0x20, 1, { 0x41, 0x10, 0x40, 0x00, 0x7F, 0x20, 0x21 } },
        // exclusive-or: 0x40 ^ 0x00 ^ 0x7F ^ 0x20 = 0x1F
        { "f0 41 10 #x 40 00 7f xx ## f7", 0x20, 1, { 0x41, 0x10, 0x40, 0x00, 0x7F, 0x20, 0x1F } },
        // plain sum, 7 bits: 0xDF & 0x7F = 0x5F
        { "f0 41 10 #s 40 00 7f xx ## f7", 0x20, 1, { 0x41, 0x10, 0x40, 0x00, 0x7F, 0x20, 0x5F } },
        // "--" is the channel minus one
        { "f0 7e -- 06 xx f7", 5, 3, { 0x7E, 0x02, 0x06, 0x05 } },
        { "f0 -- f7", 0, 16, { 0x0F } },
        // a checksum region still open at the final f7 gets its checksum there
        { "f0 #s 10 20 f7", 0, 1, { 0x10, 0x20, 0x30 } },
        // f0 inside a region counts as 0x7F
        { "#s 01 f0 f7", 0, 1, { 0x01, 0x00 } },
        // 128 minus a sum of 0 is 128, sent as 0
        { "f0 #t 00 ## f7", 0, 1, { 0x00, 0x00 } },
        // a region that starts again includes the checksum before: 0x05, then 0x05 + 0x01
        { "f0 #s 05 ## #s 01 ## f7", 0, 1, { 0x05, 0x05, 0x01, 0x06 } },
        // bytes outside a region are not summed
        { "f0 #s 05 ## 01 ## f7", 0, 1, { 0x05, 0x05, 0x01, 0x05 } },
        // ## outside a region still appends the (running) checksum
        { "f0 #s 03 ## ## f7", 0, 1, { 0x03, 0x03, 0x03 } },
        // the value is held to 0..127
        { "f0 xx f7", 300, 1, { 0x7F } },
        { "f0 xx f7", -4, 1, { 0x00 } },
        // hexadecimal quirks
        { "f0 0x7e +12 -0 7g 0x g5 f7", 0, 1, { 0x7E, 0x12, 0x00, 0x07, 0x00, 0x00 } },
        { "f0 100000000000000000001 f7", 0, 1, { 0x01 } }, // overflow keeps the low 8 bits
        { "f0  f7", 0, 1, { 0x00 } },                      // an empty token is the byte 0
        { "f0 \"7f\" f7", 0, 1, { 0x00 } },                // quoted: not a hexadecimal digit first
        { "f7", 0, 1, {} },
    };

    for (const auto& c : cases)
    {
        const auto built = build (c.text, c.value, c.channel);
        EXPECT_TRUE (built.sent) << c.text;
        EXPECT_EQ (built.body, c.body) << c.text;
    }
}

TEST (SysExTemplate, ChecksumKindCarriesOverToTheNextMessage)
{
    SysExChecksum checksum;
    build ("f0 #x 01 f7", 0, 1, checksum);
    EXPECT_EQ (checksum.kind, SysExChecksum::exclusiveOr);

    // No kind token: "##" uses exclusive-or from the message before.
    const auto built = build ("f0 03 ## f7", 0, 1, checksum);
    EXPECT_EQ (built.body, (std::vector<int> { 0x03, 0x00 }));
}

TEST (SysExTemplate, MarksWhetherItCarriesTheValue)
{
    EXPECT_TRUE (build ("f0 xx f7").carriesValue);
    EXPECT_FALSE (build ("f0 01 f7").carriesValue);
}

TEST (SysExTemplate, TooLongIsDroppedWhole)
{
    const juce::String bytes24 = juce::String::repeatedString ("01 ", 24);
    EXPECT_TRUE (build (("f0 " + bytes24 + "f7").toRawUTF8()).sent);
    EXPECT_EQ (build (("f0 " + bytes24 + "f7").toRawUTF8()).body.size(), 24u);

    EXPECT_FALSE (build (("f0 " + bytes24 + "02 f7").toRawUTF8()).sent);
    EXPECT_FALSE (build (("f0 #s " + bytes24 + "f7").toRawUTF8()).sent); // the checksum would be byte 25
}

TEST (SysExTemplate, WithoutTokensNothingIsBuilt)
{
    for (const char* text : { "", "f0 01", "f0 80 f7", "F0 01 F7" })
    {
        SysExTemplate sysExTemplate { juce::String (text) };
        EXPECT_FALSE (sysExTemplate.hasTokens()) << text;
        EXPECT_FALSE (build (text).sent) << text;
    }

    SysExTemplate empty;
    SysExChecksum checksum;
    SysExTemplate::Body body;
    EXPECT_FALSE (empty.buildBody (body, checksum, 1, 0));
}
