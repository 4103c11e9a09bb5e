/*
 * Pins down what ExternalText::fromBytes makes of raw bytes. A table gives the exact text for a
 * byte order mark, valid and broken UTF-8, UTF-16 and embedded zeros. A seeded random run then
 * drops the exact expectation and checks just that the result is valid UTF-8 whose characters can
 * be walked and cut.
 */
#include "ExternalText.h"

#include <gtest/gtest.h>

namespace
{
TEST (ExternalText, BytesBecomeWellFormedText)
{
    struct Case
    {
        // Rows with zero bytes give an explicit length, as a std::string built from a bare literal
        // would end at the first zero.
        std::string bytes;
        juce::String text;
    };
    const Case cases[] = {
        { "", "" },
        { "\xef\xbb\xbf", "" },
        { "\xef\xbb\xbf<A/>", "<A/>" },
        { "caf\xc3\xa9", juce::String::fromUTF8 ("caf\xc3\xa9") },
        { "caf\xe9", juce::String::fromUTF8 ("caf\xc3\xa9") }, // not UTF-8: one byte per character
        { std::string ("\xff\xfe<\0A\0/\0>\0", 10), "<A/>" },
        { "\xf0\x9f\x8e\xb5 ok", juce::String::fromUTF8 ("\xf0\x9f\x8e\xb5 ok") },
        { std::string ("ab\0cd", 5), "ab" },
        // Malformed UTF-8 (overlong, surrogate, cut short, beyond U+10FFFF): one character per byte.
        { "a\xc0\xaf", juce::String::fromUTF8 ("a\xc3\x80\xc2\xaf") },
        { "\xf0\x85\x85\x85", juce::String::fromUTF8 ("\xc3\xb0\xc2\x85\xc2\x85\xc2\x85") },
        { "\xed\xa0\x80", juce::String::fromUTF8 ("\xc3\xad\xc2\xa0\xc2\x80") },
        { "x\xe2\x82", juce::String::fromUTF8 ("x\xc3\xa2\xc2\x82") },
        { "\xf4\x90\x80\x80", juce::String::fromUTF8 ("\xc3\xb4\xc2\x90\xc2\x80\xc2\x80") },
        // Long runs of ASCII, read eight bytes at a time, with what follows them
        // at and beside a word's edge.
        { "01234567\xe9", juce::String::fromUTF8 ("01234567\xc3\xa9") },
        { "0123456\xc3\xa9 and so on", juce::String::fromUTF8 ("0123456\xc3\xa9 and so on") },
        { "0123456789abcdef\xc3\xa9", juce::String::fromUTF8 ("0123456789abcdef\xc3\xa9") },
        { "0123456789abcdef\xc3", juce::String::fromUTF8 ("0123456789abcdef\xc3\x83") },
        { std::string ("0123456789abc\0\xff", 15), "0123456789abc" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ExternalText::fromBytes (c.bytes.data(), c.bytes.size()), c.text);
}

TEST (ExternalText, AnyBytesGiveTextThatCopiesSafely)
{
    // The fixed seed makes a failing run repeatable.
    juce::Random random (17);
    for (int i = 0; i < 2000; ++i)
    {
        char bytes[24];
        // About half the bytes fall in 0x80 to 0xff, so broken sequences are frequent. Zero is
        // left out because it would end the text early.
        for (auto& b : bytes)
            b = (char) (random.nextBool() ? 0x80 + random.nextInt (0x80) : 1 + random.nextInt (0x7f));

        const auto text = ExternalText::fromBytes (bytes, sizeof (bytes));
        const auto* utf8 = text.toRawUTF8();
        ASSERT_TRUE (juce::CharPointer_UTF8::isValidString (utf8, (int) strlen (utf8)));
        // Cutting off the first character walks the stored UTF-8; jmax covers an empty text, where
        // 0 - 1 must count as 0.
        ASSERT_EQ (text.substring (1).length(), juce::jmax (0, text.length() - 1));
    }
}
} // namespace
