#pragma once

#include <atomic>

/** Allows audio-CV output: one switch for every plug-in instance in the process.
    The audio-CV settings panel writes it on the message thread while the audio
    threads of all instances read it, hence a (relaxed) atomic. */
extern std::atomic<bool> audioCvEnabled;

/** The audio-CV switch as stored in the custom-settings file; every new
    processor reads it once.

    The settings file is not read yet: until it is, this answers false, so a new
    instance never starts with audio CV allowed. */
bool loadAudioCVState();
