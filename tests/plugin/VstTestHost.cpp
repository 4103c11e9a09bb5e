/*
 * Loads the plug-in's module and acts as the VST 2.4 host of each effect made from it. Calls into
 * the plug-in go through the effect's function pointers, mostly by way of dispatch(); its calls
 * back arrive in a static function that finds the host through currentHost. A block hands over
 * incoming MIDI, renders, measures the output and then advances the transport, while MIDI the
 * plug-in sends is recorded with the number of the block. start() sets rate and block size before
 * it switches processing on, and the destructor switches it off before closing the effect.
 */
#include "VstTestHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tidewell_test
{
namespace
{
using HostCallback = intptr_t (*) (AEffect*, int, int, intptr_t, void*, float);
using EntryPoint = AEffect* (*) (HostCallback);

// The plug-in calls back with its own AEffect; the host made last. A host
// made inside a test for a moment hands back to the test's own when it ends.
VstTestHost* currentHost = nullptr;

// Incoming events as the host hands them over: a list of pointers.
struct EventList
{
    int numEvents = 0;
    intptr_t reserved = 0;
    std::array<VstEvent*, 64> events {};
};
// The plug-in receives this list as a void pointer and reads it as VstEvents, so the event
// pointers must begin at the same offset.
static_assert (offsetof (EventList, events) == offsetof (VstEvents, events));

std::string& modulePath()
{
    static std::string path = TIDEWELL_VST_MODULE;
    return path;
}
} // namespace

void VstTestHost::useModule (std::string path)
{
    modulePath() = std::move (path);
}

void* VstTestHost::module()
{
    // Loaded on the first call and kept for the rest of the process, a failed load included.
    // useModule() therefore has an effect only before that call.
    static void* handle = dlopen (modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle;
}

VstTestHost::VstTestHost (const char* entryPoint)
    : inputBuffers ((size_t) numInputs, std::vector<float> ((size_t) blockSize, 0.0f)),
      outputBuffers ((size_t) numOutputs, std::vector<float> ((size_t) blockSize, 0.0f))
{
    if (module() == nullptr)
    {
        // ADD_FAILURE records the failure without ending the test, so a test has to check effect
        // itself before using the host.
        ADD_FAILURE() << "cannot load " << modulePath() << ": " << dlerror();
        return;
    }
    auto entry = reinterpret_cast<EntryPoint> (dlsym (module(), entryPoint));
    if (entry == nullptr)
    {
        ADD_FAILURE() << "no " << entryPoint;
        return;
    }
    previousHost = currentHost;
    // Set before the entry point runs, because the plug-in may already call back while it is being
    // made.
    currentHost = this;
    effect = entry (callback);
    if (effect == nullptr)
    {
        ADD_FAILURE() << entryPoint << " made no plug-in";
        return;
    }
    dispatch (effOpen);

    timeInfo.sampleRate = sampleRate;
    timeInfo.tempo = 120.0;
    timeInfo.timeSigNumerator = 4;
    timeInfo.timeSigDenominator = 4;
}

VstTestHost::~VstTestHost()
{
    if (effect != nullptr)
    {
        dispatch (effMainsChanged, 0, 0);
        dispatch (effClose);
    }
    // Relies on hosts ending in the reverse order of their making; one that is not the current
    // host leaves the pointer alone.
    if (currentHost == this)
        currentHost = previousHost;
}

intptr_t VstTestHost::dispatch (int opcode, int index, intptr_t value, void* ptr)
{
    return effect->dispatcher (effect, opcode, index, value, ptr, 0.0f);
}

std::string VstTestHost::text (int opcode, int index)
{
    // Zeroed, so an opcode that writes nothing yields an empty string.
    std::array<char, 256> buffer {};
    dispatch (opcode, index, 0, buffer.data());
    return buffer.data();
}

bool VstTestHost::canDo (const char* what)
{
    // Just 1 means yes; both "don't know" (0) and "no" (-1) count as false.
    return dispatch (effCanDo, 0, 0, const_cast<char*> (what)) == 1;
}

std::string VstTestHost::chunk()
{
    // The plug-in keeps the bytes only for a while: copied at once.
    void* data = nullptr;
    const auto size = dispatch (effGetChunk, 0, 0, &data);
    return data == nullptr ? std::string() : std::string (static_cast<const char*> (data), (size_t) size);
}

void VstTestHost::setChunk (std::string bytes)
{
    dispatch (effSetChunk, 0, (intptr_t) bytes.size(), bytes.data());
}

void VstTestHost::start()
{
    // The rate travels in the float argument, which dispatch() fixes at zero, hence the direct
    // call.
    effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
}

void VstTestHost::setPlaying (bool playing, double bpm)
{
    timeInfo.tempo = bpm;
    // Replaces all flags but leaves the position, so playing resumes where it stopped.
    timeInfo.flags = kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid | (playing ? kVstTransportPlaying : 0);
}

void VstTestHost::processBlocks (int count)
{
    for (int i = 0; i < count; ++i)
        processBlock();
}

void VstTestHost::processBlock (const std::vector<SentMidi>& incoming)
{
    // Sized up front, because the list points into this vector and growing it would move the
    // events. Both live until the function returns, so the pointers still hold during
    // processReplacing. The list takes at most 64 events.
    std::vector<VstMidiEvent> midi (incoming.size());
    EventList list;
    for (size_t i = 0; i < incoming.size() && i < list.events.size(); ++i)
    {
        midi[i].type = kVstMidiType;
        midi[i].byteSize = (int) sizeof (VstMidiEvent);
        midi[i].deltaFrames = incoming[i].sample;
        midi[i].midiData[0] = (unsigned char) incoming[i].status;
        midi[i].midiData[1] = (unsigned char) incoming[i].data1;
        midi[i].midiData[2] = (unsigned char) incoming[i].data2;
        list.events[i] = reinterpret_cast<VstEvent*> (&midi[i]);
        list.numEvents = (int) i + 1;
    }
    if (list.numEvents > 0)
        dispatch (effProcessEvents, 0, 0, &list);

    std::array<float*, numInputs> ins {};
    std::array<float*, numOutputs> outs {};
    for (int c = 0; c < numInputs; ++c)
        ins[(size_t) c] = inputBuffers[(size_t) c].data();
    for (int c = 0; c < numOutputs; ++c)
        outs[(size_t) c] = outputBuffers[(size_t) c].data();

    effect->processReplacing (effect, ins.data(), outs.data(), blockSize);

    // Each level is the channel's largest magnitude: samples 0.2 and -0.7 give 0.7. One NaN or
    // infinite sample makes it INFINITY, and it stays so for the rest of the block.
    outputLevels.assign ((size_t) numOutputs, 0.0f);
    for (int c = 0; c < numOutputs; ++c)
        for (float v : outputBuffers[(size_t) c])
            outputLevels[(size_t) c] = std::isfinite (v) ? std::max (outputLevels[(size_t) c], std::abs (v)) : INFINITY;

    // Advanced after rendering, so during the block the plug-in reads the position of its start. A
    // block of 10 ms at 120 bpm adds 0.01 * 120 / 60 = 0.02 quarter notes.
    if (timeInfo.flags & kVstTransportPlaying)
    {
        timeInfo.samplePos += blockSize;
        timeInfo.ppqPos += blockSize / sampleRate * timeInfo.tempo / 60.0;
    }
    // Raised last, so MIDI sent during a block carries that block's number.
    ++blocks;
}

intptr_t VstTestHost::callback (AEffect*, int opcode, int index, intptr_t value, void* ptr, float)
{
    switch (opcode)
    {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterCanDo:
        return ptr != nullptr && std::string (static_cast<const char*> (ptr)) == "sizeWindow" ? 1 : 0;
    case audioMasterSizeWindow:
    {
        // The width arrives in index and the height in value. With no function installed, as when
        // no editor window is open, the answer is 0.
        const bool resized =
            currentHost != nullptr && currentHost->sizeWindow && currentHost->sizeWindow (index, (int) value);
        return resized ? 1 : 0;
    }
    case audioMasterGetTime:
        // Points at the host's own record, so the plug-in sees what setPlaying() and the finished
        // blocks left there.
        return currentHost != nullptr ? reinterpret_cast<intptr_t> (&currentHost->timeInfo) : 0;
    case audioMasterProcessEvents:
        if (currentHost != nullptr && ptr != nullptr)
        {
            auto* events = static_cast<VstEvents*> (ptr);
            for (int i = 0; i < events->numEvents; ++i)
            {
                if (events->events[i]->type != kVstMidiType)
                    continue;
                auto* e = reinterpret_cast<VstMidiEvent*> (events->events[i]);
                // Copied field by field, so the record does not depend on the plug-in's event
                // memory after this call.
                currentHost->sent.push_back ({ currentHost->blocks, e->deltaFrames, (uint8_t) e->midiData[0],
                                               (uint8_t) e->midiData[1], (uint8_t) e->midiData[2] });
            }
        }
        return 1;
    default:
        return 0;
    }
}
} // namespace tidewell_test
