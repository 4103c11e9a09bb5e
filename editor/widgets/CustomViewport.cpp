/*
 * Sets a starting size and leaves all layout to juce::Viewport.
 */
#include "widgets/CustomViewport.h"

CustomViewport::CustomViewport (const juce::String& componentName) : juce::Viewport (componentName)
{
    setSize (600, 400);
}

void CustomViewport::resized()
{
    juce::Viewport::resized();
}
