#pragma once

// The plug-in's state as a host holds it: the wrapper around the state
// document, and what tells two states apart.
#include <string>

namespace tidewell_test
{
/** The wrapper the plug-in stores its document in: a magic number, the
    text's length, the text and a zero. */
std::string wrappedState (const std::string& text);

/** The document inside a chunk; empty when the chunk holds none. */
std::string stateText (const std::string& chunk);

/** Where the documents of two chunks first differ, with a little of each
    around it; empty when the chunks are the same. */
std::string firstDifference (const std::string& expected, const std::string& actual);
} // namespace tidewell_test
