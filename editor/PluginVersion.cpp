/*
 * Defines the program's version text once for the files that include its header.
 */
#include "PluginVersion.h"

const juce::String pluginVersionString ("1.0.0");
