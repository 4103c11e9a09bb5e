#pragma once

// A minimal VST 2.4 host for the module tests: loads the built module once
// per process (dlopen, VSTPluginMain) as a host does, opens one instance and
// answers the calls the plug-in makes back: the host version, the transport
// (a time info record the test sets), the MIDI the plug-in sends and, while a
// window of the host shows the plug-in's editor, the editor's size requests.
#include <pluginterfaces/fst/aeffectx.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tidewell_test
{
constexpr int32_t fourCharCode (const char (&code)[5])
{
    return (int32_t) (((uint32_t) (uint8_t) code[0] << 24) | ((uint32_t) (uint8_t) code[1] << 16) |
                      ((uint32_t) (uint8_t) code[2] << 8) | (uint32_t) (uint8_t) code[3]);
}

struct SentMidi
{
    int block;
    int sample;
    uint8_t status, data1, data2;
};

class VstTestHost
{
public:
    static constexpr int numInputs = 2, numOutputs = 10, blockSize = 512;
    static constexpr double sampleRate = 48000.0;

    /** Enters the module through the named entry point. */
    explicit VstTestHost (const char* entryPoint = "VSTPluginMain");
    ~VstTestHost();

    /** The module's handle (never unloaded: its framework copy keeps threads
        and singletons until the process ends, as it does in a host). */
    static void* module();

    /** Loads this module file instead of the build tree's; before the first
        host is made. */
    static void useModule (std::string path);

    intptr_t dispatch (int opcode, int index = 0, intptr_t value = 0, void* ptr = nullptr);
    std::string text (int opcode, int index = 0);
    bool canDo (const char* what);

    /** The state as the host saves it (effGetChunk); empty when none. */
    std::string chunk();

    /** Loads a state as the host does (effSetChunk); any thread. */
    void setChunk (std::string bytes);

    /** Starts processing: sample rate, block size, resume. */
    void start();

    /** One block of blockSize samples; the transport advances by it when it
        plays. Events are handed to the plug-in first, at their sample. */
    void processBlock (const std::vector<SentMidi>& incoming = {});

    /** That many blocks without incoming events. */
    void processBlocks (int count);

    void setPlaying (bool playing, double bpm = 120.0);

    AEffect* effect = nullptr;
    VstTimeInfo timeInfo {};
    std::vector<SentMidi> sent;
    std::vector<float> outputLevels; // largest magnitude per output channel, last block

    /** Answers the editor's request for a new window size (width, height);
        set by the host window while it shows the editor. Message thread. */
    std::function<bool (int, int)> sizeWindow;

private:
    static intptr_t callback (AEffect*, int opcode, int index, intptr_t value, void* ptr, float opt);

    // The host made before this one, which answers again once this one ends.
    VstTestHost* previousHost = nullptr;
    int blocks = 0;
    std::vector<std::vector<float>> inputBuffers, outputBuffers;
};
} // namespace tidewell_test
