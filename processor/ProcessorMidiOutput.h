#pragma once

#include "MidiOutputEngine.h"

class TidewellAudioProcessor;

/** The processor's MIDI output engine as everyone but the processor sees it:
    every setting, read-out and audio-thread operation of the engine, but not
    selectDevice, closeDevice and setOutputMode, which open, close or replace
    the device without a lock. The message thread changes those through the
    processor's selectMidiDevice, closeMidiDevice and setOutputMode, which wait
    for a running block first.

    Threads, as for the engine: the settings and read-outs on any thread;
    setSlotValue, generateMessages and sendPendingMessages on the audio thread
    only; getDeviceNames, refreshDeviceList and the slot names and templates
    on the message thread. */
class ProcessorMidiOutput : private CoreAudio::MidiOutputEngine
{
public:
    using MidiOutputEngine::MidiOutputEngine;

    using MidiOutputEngine::getOutputMode;
    using MidiOutputEngine::isAudioCvMode;

    using MidiOutputEngine::getChannel;
    using MidiOutputEngine::getDefaultMessageRate;
    using MidiOutputEngine::getMessageRate;
    using MidiOutputEngine::getSampleRate;
    using MidiOutputEngine::getSamplesPerMessage;
    using MidiOutputEngine::setChannel;
    using MidiOutputEngine::setMessageRate;
    using MidiOutputEngine::setSampleRate;

    using MidiOutputEngine::getDeviceName;
    using MidiOutputEngine::getDeviceNames;
    using MidiOutputEngine::getSelectedDeviceIndex;
    using MidiOutputEngine::hasOpenDevice;
    using MidiOutputEngine::isSendingToHost;
    using MidiOutputEngine::refreshDeviceList;

    using MidiOutputEngine::getSlot;
    using MidiOutputEngine::getSlotActiveValue;
    using MidiOutputEngine::getSlotController;
    using MidiOutputEngine::getSlotLsbController;
    using MidiOutputEngine::getSlotMaxValue;
    using MidiOutputEngine::getSlotMinValue;
    using MidiOutputEngine::getSlotName;
    using MidiOutputEngine::getSlotSysExText;
    using MidiOutputEngine::getSlotType;
    using MidiOutputEngine::isSlotActive;
    using MidiOutputEngine::setSlotActive;
    using MidiOutputEngine::setSlotController;
    using MidiOutputEngine::setSlotLsbController;
    using MidiOutputEngine::setSlotMaxValue;
    using MidiOutputEngine::setSlotMinValue;
    using MidiOutputEngine::setSlotName;
    using MidiOutputEngine::setSlotSysExTemplate;
    using MidiOutputEngine::setSlotType;

    using MidiOutputEngine::generateMessages;
    using MidiOutputEngine::getSamplesBeforeTick;
    using MidiOutputEngine::sendPendingMessages;
    using MidiOutputEngine::setSlotValue;
    using MidiOutputEngine::skipSamplesBeforeTick;

private:
    friend class TidewellAudioProcessor;

    /** The whole engine, for the processor's locked device and mode operations. */
    MidiOutputEngine& engine() noexcept { return *this; }
};
