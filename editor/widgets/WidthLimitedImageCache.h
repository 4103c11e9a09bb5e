#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps an image of a component's painting, like the framework's own
// buffering, but only while the image stays narrower than a limit in device
// pixels (and, for a view zoomed in vertically as well, smaller than the
// widest image of a view of the usual height at scale 2). A lane view zoomed
// in at a large window scale is tens of thousands of device pixels wide, and
// an image of it would take well over a hundred megabytes; above the limits
// the component is painted directly on every repaint and holds no image.
// What is drawn is the same either way.
//
// Install it with juce::Component::setCachedComponentImage; the component
// owns and deletes it. Message thread only.
class WidthLimitedImageCache : public juce::CachedComponentImage
{
public:
    static constexpr int maxImageWidth = 16384;               // device pixels
    static constexpr double maxImagePixels = 16384.0 * 320.0; // about 21 MB

    explicit WidthLimitedImageCache (juce::Component& owner);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // The size of the image held now, in device pixels; empty when none is.
    juce::Rectangle<int> getImageBounds() const;

private:
    void paintIntoImage (float scale);

    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;

    JUCE_DECLARE_NON_COPYABLE (WidthLimitedImageCache)
};
