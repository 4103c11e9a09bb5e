/*
 * Each paint either draws the owner directly or goes through an image kept at device scale.
 * validArea, in the owner's coordinates, records which part of that image is current. Invalidation
 * cuts areas out of it, and the next paint through the image redraws those and marks the whole
 * bounds valid again.
 */
#include "widgets/WidthLimitedImageCache.h"

WidthLimitedImageCache::WidthLimitedImageCache (juce::Component& ownerComponent) : owner (ownerComponent) {}

void WidthLimitedImageCache::paint (juce::Graphics& g)
{
    // The context's scale holds the display's scale and every transform on
    // the way down, so this is the width the image would have.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = owner.getLocalBounds();

    const double width = bounds.getWidth() * scale, height = bounds.getHeight() * scale;
    // At scale 2, a 9000-wide view fails the width test (18000), while 8192 x 200 passes it but
    // fails the pixel test (16384 x 400).
    if (width > maxImageWidth || width * height > maxImagePixels)
    {
        releaseResources();
        owner.paintEntireComponent (g, false);
        return;
    }

    paintIntoImage (scale);

    // The owner's alpha is applied here, since the image was painted with alpha ignored.
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image,
                            juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                          (float) bounds.getHeight() / (float) image.getHeight()),
                            false);
}

void WidthLimitedImageCache::paintIntoImage (float scale)
{
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;

    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image = juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB,
                             juce::jmax (1, imageBounds.getWidth()), juce::jmax (1, imageBounds.getHeight()),
                             ! owner.isOpaque());
        validArea.clear();
    }

    if (validArea.containsRectangle (bounds))
        return;

    juce::Graphics imageGraphics (image);
    auto& context = imageGraphics.getInternalContext();
    // From here on the context works in the owner's units, as validArea does.
    context.addTransform (juce::AffineTransform::scale (scale));

    // Only what was invalidated is drawn again.
    for (const auto& valid : validArea)
        context.excludeClipRectangle (valid);

    if (! owner.isOpaque())
    {
        context.setFill (juce::Colours::transparentBlack);
        // Replaces pixels instead of blending; a blended transparent fill would leave the old
        // drawing in place.
        context.fillRect (bounds, true);
        context.setFill (juce::Colours::black);
    }

    owner.paintEntireComponent (imageGraphics, true);
    validArea = bounds;
}

bool WidthLimitedImageCache::invalidateAll()
{
    validArea.clear();
    // True lets the framework carry the repaint on towards the window.
    return true;
}

bool WidthLimitedImageCache::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void WidthLimitedImageCache::releaseResources()
{
    image = {};
    validArea.clear();
}

juce::Rectangle<int> WidthLimitedImageCache::getImageBounds() const
{
    return image.isNull() ? juce::Rectangle<int>() : image.getBounds();
}
