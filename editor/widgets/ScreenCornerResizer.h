#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A corner resizer for a window whose content is scaled: it follows the
// pointer on the screen, so at any scale the corner stays under the pointer
// (the framework's own resizer adds the drag distance in its own, scaled
// units). The constrainer keeps the size within its limits and aspect ratio.
// Message thread only.
class ScreenCornerResizer : public juce::Component
{
public:
    ScreenCornerResizer (juce::Component& componentToResize, juce::ComponentBoundsConstrainer& constrainer);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;

private:
    juce::Component& target;
    juce::ComponentBoundsConstrainer& constrainer;
    juce::Rectangle<int> originalBounds;
    juce::Point<float> downOnScreen;

    JUCE_DECLARE_NON_COPYABLE (ScreenCornerResizer)
};
