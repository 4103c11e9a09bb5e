#pragma once

#include <juce_graphics/juce_graphics.h>

// The two TrueType files the module carries as constant data.
namespace EmbeddedTypefaces
{
struct FontFile
{
    const void* data;
    size_t size;
};

// Bitstream Vera Sans Mono 1.10: every text of the editor.
FontFile monospaced();
// A condensed display face, reached only by the typeface name "078MKS".
FontFile condensedDisplay();

// A new typeface made from one of the files; the framework's typeface cache
// keeps it, so this runs only when a name and style is first used.
juce::Typeface::Ptr createTypeface (FontFile file);
} // namespace EmbeddedTypefaces
