/*
 * Wraps the font data built into the module as pointer and size, without copying it, and has JUCE
 * make typefaces from it.
 */
#include "EmbeddedTypefaces.h"

#include "TidewellFontData.h"

namespace EmbeddedTypefaces
{
FontFile monospaced()
{
    return { TidewellFontData::VeraMono_ttf, (size_t) TidewellFontData::VeraMono_ttfSize };
}

FontFile condensedDisplay()
{
    return { TidewellFontData::OSPDIN_ttf, (size_t) TidewellFontData::OSPDIN_ttfSize };
}

juce::Typeface::Ptr createTypeface (FontFile file)
{
    return juce::Typeface::createSystemTypefaceFor (file.data, file.size);
}
} // namespace EmbeddedTypefaces
