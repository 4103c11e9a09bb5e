/*
 * Compares, checks and saves window pictures held as juce images. Both comparisons first require
 * two valid images with equal bounds, since one pair of coordinates must be readable in each. The
 * tolerant comparison judges every channel on its own, while the difference search and the
 * uniformity check compare whole ARGB values. No state is kept between calls.
 */
#include "WindowPicture.h"

#include <cstdlib>

namespace tidewell_test
{
namespace
{
juce::uint32 pixel (const juce::Image::BitmapData& data, int x, int y)
{
    return data.getPixelColour (x, y).getARGB();
}

// Alpha counts like the colours, and the limit itself still passes: at tolerance 2 a red of 100
// matches 102 but not 103.
bool within (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}
} // namespace

bool samePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return false;

    // Clipping keeps the pixel reads inside both images. An area wholly outside leaves nothing to
    // compare, and the result is true.
    area = area.getIntersection (a.getBounds());
    const juce::Image::BitmapData dataA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dataB (b, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! within (dataA.getPixelColour (x, y), dataB.getPixelColour (x, y), tolerance))
                return false;
    return true;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    return samePixels (a, b, a.getBounds());
}

juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return a.getBounds().getUnion (b.getBounds());

    const juce::Image::BitmapData dataA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dataB (b, juce::Image::BitmapData::readOnly);
    // The edges start inside out, so the first differing pixel sets all four. Right and bottom are
    // exclusive: a lone difference at (3, 5) gives 3, 5, 4, 6, a rectangle of one pixel. With no
    // difference right stays 0 and the empty rectangle is returned.
    int left = a.getWidth(), top = a.getHeight(), right = 0, bottom = 0;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            if (pixel (dataA, x, y) == pixel (dataB, x, y))
                continue;
            left = std::min (left, x);
            right = std::max (right, x + 1);
            top = std::min (top, y);
            bottom = std::max (bottom, y + 1);
        }
    }
    return right > left ? juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom) : juce::Rectangle<int>();
}

bool isUniform (const juce::Image& picture)
{
    // A picture without pixels counts as uniform, which also keeps the read at (0, 0) below valid.
    if (! picture.isValid())
        return true;

    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
    const auto first = pixel (data, 0, 0);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (pixel (data, x, y) != first)
                return false;
    return true;
}

bool writePng (const juce::Image& picture, const juce::File& file)
{
    if (! picture.isValid() || ! file.getParentDirectory().createDirectory())
        return false;

    // A juce::FileOutputStream opens an existing file at its end, so an old picture left in place
    // would stay in front of the new data.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (picture, out);
}
} // namespace tidewell_test
