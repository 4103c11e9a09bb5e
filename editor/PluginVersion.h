#pragma once

#include <juce_core/juce_core.h>

// The program's version text, shown in the footer and the about panel and
// sent to the update page.
extern const juce::String pluginVersionString;
