// The AAX form cannot be built here (its SDK is not available), but its
// identity is part of the module's configuration: these are the definitions
// the framework's AAX wrapper would be compiled with.
#include <gtest/gtest.h>

#include <cstdint>

namespace
{
constexpr int32_t code (const char (&text)[5])
{
    return (int32_t) (((uint32_t) (uint8_t) text[0] << 24) | ((uint32_t) (uint8_t) text[1] << 16)
                      | ((uint32_t) (uint8_t) text[2] << 8) | (uint32_t) (uint8_t) text[3]);
}

#define TIDEWELL_TEXT(x) #x
#define TIDEWELL_TEXT_OF(x) TIDEWELL_TEXT (x)
} // namespace

TEST (AaxIdentity, IsConfiguredForTheModule)
{
    EXPECT_EQ ((int32_t) JucePlugin_AAXManufacturerCode, code ("kvXq"));
    EXPECT_EQ ((int32_t) JucePlugin_AAXProductId, code ("TW01"));
    EXPECT_STREQ (TIDEWELL_TEXT_OF (JucePlugin_AAXIdentifier), "korvale.tidewell");
    EXPECT_EQ (JucePlugin_AAXCategory, 0x20) << "the modulation category";
    EXPECT_STREQ (JucePlugin_VersionString, "1.0.0");
}
