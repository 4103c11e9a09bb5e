/*
 * Checks MemoryBlockText in both directions. The text form is the byte count, a dot, then one
 * character per six bits, lowest bits first. Fixed cases and random blocks are encoded, compared
 * with a slow encoder written here and decoded again. Decoding is also held against JUCE's own
 * fromBase64Encoding, and damaged texts are judged by the size they decode to.
 */
#include "MemoryBlockText.h"

#include <gtest/gtest.h>

namespace
{
/** The text form written straight from its definition, to check the
    framework's encoder and the decoder against. */
juce::String encodeByDefinition (const juce::MemoryBlock& block)
{
    // The position of a character is its six-bit value: '.' is 0, 'A' is 1 and '+' is 63.
    const char* alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const auto numBits = block.getSize() * 8;
    juce::String text = juce::String ((juce::int64) block.getSize()) + ".";

    // A last partial group still gets a character, so 1 byte (8 bits) takes two and 3 bytes (24
    // bits) take four.
    for (size_t firstBit = 0; firstBit < numBits; firstBit += 6)
    {
        int value = 0;
        // Bits past the end count as 0. For 0xff the first group is 63, '+', and the two bits left
        // over make 3, 'C'.
        for (size_t bit = firstBit; bit < firstBit + 6 && bit < numBits; ++bit)
            if ((bytes[bit / 8] >> (bit % 8)) & 1)
                value |= 1 << (bit - firstBit);
        text += alphabet[value];
    }

    return text;
}

/** The bytes as a string, which gtest compares and prints (the framework's
    block comparison is undefined for empty blocks). */
std::string bytesOf (const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string() : std::string (static_cast<const char*> (block.getData()), block.getSize());
}

juce::MemoryBlock blockOf (std::initializer_list<int> bytes)
{
    juce::MemoryBlock block;
    for (auto b : bytes)
        block.append (&b, 1); // little-endian: the int's first byte
    return block;
}

TEST (MemoryBlockText, EncodingFollowsTheDefinition)
{
    struct Case
    {
        juce::MemoryBlock block;
        const char* text;
    };
    // In the row with 0x40, the set bit is number 6, the lowest bit of the second character, hence
    // 'A' in second place.
    const Case cases[] = {
        { {}, "0." },
        { blockOf ({ 0 }), "1..." },
        { blockOf ({ 1 }), "1.A." },
        { blockOf ({ 0xff }), "1.+C" },
        { blockOf ({ 0x3f, 0x00 }), "2.+.." },
        { blockOf ({ 0x40, 0x00, 0x00 }), "3..A.." },
        { blockOf ({ 0xff, 0xff, 0xff }), "3.++++" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (MemoryBlockText::encode (c.block), c.text);
        EXPECT_EQ (encodeByDefinition (c.block), c.text);
        EXPECT_EQ (bytesOf (MemoryBlockText::decode (c.text)), bytesOf (c.block)) << c.text;
    }

    juce::Random random (3);
    // Sizes from 0 up meet each remainder of a division by three, so the last character is tested
    // with 2, 4 and 6 bits of data.
    for (int size = 0; size < 300; ++size)
    {
        juce::MemoryBlock block ((size_t) size);
        random.fillBitsRandomly (block.getData(), block.getSize());
        const auto text = MemoryBlockText::encode (block);
        ASSERT_EQ (text, encodeByDefinition (block));
        ASSERT_EQ (bytesOf (MemoryBlockText::decode (text)), bytesOf (block));
    }
}

TEST (MemoryBlockText, DecodingMatchesTheFrameworkOnSoundTexts)
{
    for (auto text :
         { "5.ABCDEFG", "4. A B\nC\tD E F", "3.,-/:;<=>?@[\\]^_`", "  3.ABCD", "2.ABCDEFGHIJ", "0.ABCD", "7.AB" })
    {
        // The framework supplies the expected bytes for blanks, foreign characters, surplus
        // characters and counts that are too large.
        juce::MemoryBlock expected;
        expected.fromBase64Encoding (text);
        auto decoded = MemoryBlockText::decode (text);

        // A count beyond the characters only adds zero bytes in the framework.
        ASSERT_LE (decoded.getSize(), expected.getSize()) << text;
        // Compares the part both hold. "7.AB" announces 7 bytes, but two characters carry just 12
        // bits; the framework's further bytes must then be zero.
        EXPECT_EQ (bytesOf (decoded), bytesOf (expected).substr (0, decoded.getSize())) << text;
        for (auto i = decoded.getSize(); i < expected.getSize(); ++i)
            EXPECT_EQ (expected[i], 0) << text;
    }
}

TEST (MemoryBlockText, DamagedTextsDecodeSafely)
{
    struct Case
    {
        const char* text;
        size_t size;
    };
    // The size is limited by the characters present, whatever the count claims: ABCD is 24 bits,
    // so 3 bytes, and AB is 12 bits, rounded up to 2. The counts -4294967295 and 4294967297 would
    // both turn into 1 if cut to 32 bits.
    const Case cases[] = {
        { "", 0 },
        { "no dot here", 0 },
        { "-1.ABCD", 0 },
        { "-4294967295.ABCD", 0 },
        { "2147483647.ABCD", 3 },
        { "9223372036854775807.AB", 2 },
        { "4294967297.", 0 },
        { ".ABCD", 0 },
        { "abc.ABCD", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MemoryBlockText::decode (c.text).getSize(), c.size) << c.text;
}
} // namespace
