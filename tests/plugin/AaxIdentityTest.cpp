// The AAX form cannot be built here (its SDK is not available), but its
// identity is part of the module's configuration: these are the definitions
// the framework's AAX wrapper would be compiled with.
#include "VstTestHost.h"

#include <gtest/gtest.h>

#define TIDEWELL_TEXT(x) #x
#define TIDEWELL_TEXT_OF(x) TIDEWELL_TEXT (x)

using tidewell_test::fourCharCode;

TEST (AaxIdentity, IsConfiguredForTheModule)
{
    EXPECT_EQ ((int32_t) JucePlugin_AAXManufacturerCode, fourCharCode ("kvXq"));
    EXPECT_EQ ((int32_t) JucePlugin_AAXProductId, fourCharCode ("TW01"));
    EXPECT_STREQ (TIDEWELL_TEXT_OF (JucePlugin_AAXIdentifier), "korvale.tidewell");
    EXPECT_EQ (JucePlugin_AAXCategory, 0x20) << "the modulation category";
    EXPECT_STREQ (JucePlugin_VersionString, "1.0.0");
}
