#pragma once

#include <atomic>

/** Allows audio-CV output: one switch for every plug-in instance in the process.
    The audio-CV settings panel writes it on the message thread while the audio
    threads of all instances read it, hence a (relaxed) atomic. */
extern std::atomic<bool> audioCvEnabled;

// Every new processor sets it from the custom-settings file (loadAudioCVState).
