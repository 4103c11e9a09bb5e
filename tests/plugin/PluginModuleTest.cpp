// Loads the built VST 2.4 module the way a host does (dlopen, VSTPluginMain,
// the dispatcher) and checks what it tells the host about itself: the
// identity, the parameters in host order and which of them are automatable.
#include <pluginterfaces/fst/aeffectx.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
using HostCallback = intptr_t (*) (AEffect*, int, int, intptr_t, void*, float);
using EntryPoint = AEffect* (*) (HostCallback);

intptr_t answerHost (AEffect*, int opcode, int, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

constexpr int32_t fourCharCode (const char (&code)[5])
{
    return (int32_t) (((uint32_t) (uint8_t) code[0] << 24) | ((uint32_t) (uint8_t) code[1] << 16)
                      | ((uint32_t) (uint8_t) code[2] << 8) | (uint32_t) (uint8_t) code[3]);
}

struct ExpectedParameter
{
    const char* suffix;
    bool automatable;
};

// Host order of one lane's parameters.
const std::array<ExpectedParameter, 18> laneParameters { {
    { ":Type", false }, { ":Freq", true }, { ":RatioNum", false }, { ":RatioDenum", false },
    { ":FreqMode", false }, { ":Swing", true }, { ":Offset", true }, { ":NumSteps", false },
    { ":Direction", true }, { ":Retrig", false }, { ":Gain", true }, { ":GainOutMode", false },
    { ":Active", true }, { ":Hzoom", false }, { ":Vzoom", false }, { ":SnapGridH", false },
    { ":SnapGridV", false }, { ":Slew", true },
} };

class PluginModuleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Never unloaded: the module's framework copy keeps threads and
        // singletons until the process ends, as it does in a host.
        module = dlopen (TIDEWELL_VST_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (module, nullptr) << dlerror();
    }

    void SetUp() override
    {
        ASSERT_NE (module, nullptr);
        auto entry = reinterpret_cast<EntryPoint> (dlsym (module, "VSTPluginMain"));
        ASSERT_NE (entry, nullptr);
        effect = entry (answerHost);
        ASSERT_NE (effect, nullptr);
        dispatch (effOpen);
    }

    void TearDown() override
    {
        if (effect != nullptr)
            dispatch (effClose);
    }

    intptr_t dispatch (int opcode, int index = 0, intptr_t value = 0, void* ptr = nullptr)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, 0.0f);
    }

    std::string text (int opcode, int index = 0)
    {
        std::array<char, 256> buffer {};
        dispatch (opcode, index, 0, buffer.data());
        return buffer.data();
    }

    bool canDo (const char* what)
    {
        return dispatch (effCanDo, 0, 0, const_cast<char*> (what)) == 1;
    }

    static inline void* module = nullptr;
    AEffect* effect = nullptr;
};
} // namespace

TEST_F (PluginModuleTest, BothEntryPointsAreExported)
{
    EXPECT_NE (dlsym (module, "VSTPluginMain"), nullptr);
    EXPECT_NE (dlsym (module, "main"), nullptr);
}

TEST_F (PluginModuleTest, TellsTheHostItsIdentity)
{
    EXPECT_EQ (effect->magic, fourCharCode ("VstP"));
    EXPECT_EQ (effect->uniqueID, fourCharCode ("TW01"));
    EXPECT_EQ (effect->version, 100);
    EXPECT_EQ (effect->numPrograms, 1);
    EXPECT_NE (effect->flags & effFlagsProgramChunks, 0) << "state goes to the host as program chunks";
    EXPECT_NE (effect->flags & effFlagsIsSynth, 0);
    EXPECT_EQ (dispatch (effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ (text (effGetEffectName), "Tidewell");
    EXPECT_EQ (text (effGetProductString), "Tidewell");
    EXPECT_EQ (text (effGetVendorString), "Korvale");
    EXPECT_EQ (dispatch (effGetVstVersion), kVstVersion);
    EXPECT_TRUE (canDo ("receiveVstMidiEvent"));
    EXPECT_TRUE (canDo ("sendVstMidiEvent"));
}

TEST_F (PluginModuleTest, ShowsTheParametersInHostOrder)
{
    ASSERT_EQ (effect->numParams, 74);
    for (int lane = 0; lane < 4; ++lane)
    {
        for (int h = 0; h < (int) laneParameters.size(); ++h)
        {
            const int index = lane * 18 + h;
            const auto& expected = laneParameters[(size_t) h];
            EXPECT_EQ (text (effGetParamName, index), "SEQ" + std::to_string (lane + 1) + expected.suffix) << index;
            EXPECT_EQ (dispatch (effCanBeAutomated, index) != 0, expected.automatable) << index;
        }
    }
    EXPECT_EQ (text (effGetParamName, 72), "HvUIScale");
    EXPECT_EQ (text (effGetParamName, 73), "HvExtWindow");
    EXPECT_EQ (dispatch (effCanBeAutomated, 72), 0);
    EXPECT_EQ (dispatch (effCanBeAutomated, 73), 0);
}
