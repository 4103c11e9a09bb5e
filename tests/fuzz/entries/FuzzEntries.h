#pragma once

#include <cstddef>
#include <cstdint>

/** What each fuzz target does with one input. The fuzz executables call these
    from libFuzzer; the replay tests call them with the committed seeds and
    every input that once crashed, in every build tree. A broken invariant
    aborts, so both the fuzzer and the test report it. */
namespace FuzzEntries
{
/** The bytes as the custom-settings file: both loads, then both saves, which
    must read back unless the document belongs to someone else. */
void customSettingsFile (const uint8_t* data, size_t size);

/** The bytes as a memory-block text: decoding is bounded by the text and
    agrees with the framework wherever the framework is safe. */
void memoryBlockText (const uint8_t* data, size_t size);
/** The bytes as the segment-preset file: every user slot loads into a small
    shape; a saved slot loads back the same and a deleted one loads empty,
    unless the document belongs to someone else. */
void segmentPresetFile (const uint8_t* data, size_t size);

/** The bytes as a sequence preset (kvcur): the loaded curve renders to a
    table of finite values in -1..1 and saves and loads back unchanged. */
void sequencePresetFile (const uint8_t* data, size_t size);
/** The bytes as a host state handed to setStateInformation: whatever loads is
    playable (numbers in range, no value that is not a number in any lane)
    and saves, loads into a new instance and saves again to the same bytes. */
void hostState (const uint8_t* data, size_t size);

/** The bytes as a plug-in preset file (kvpre), loaded as the menu does, with
    the same checks as a host state. */
void pluginPresetFile (const uint8_t* data, size_t size);
} // namespace FuzzEntries

/** The entry that a fuzz executable runs, chosen by name. */
using FuzzEntry = void (*) (const uint8_t*, size_t);
