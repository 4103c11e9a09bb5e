#pragma once

#include "EditorTestBench.h"
#include "KV_LookAndFeel_V1.h"
#include "Palette.h"
#include "RecordingListener.h"

// Tests of the window's frame install the editor's look and feel as the
// default, as the window does, so fonts and widgets pick it up.
class FrameTest : public ::testing::Test
{
protected:
    KV_LookAndFeel_V1 lookAndFeel;
    EditorTestBench::ScopedDefaultLookAndFeel asDefault { lookAndFeel };
    RecordingListener window;
};

// A press of the left button on a component, as the framework hands it to
// every mouse listener of that component.
inline juce::MouseEvent pressEventOn (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                             &component, now, position, now, 1, false);
}

// A stand-in for the window's scaled content: the parent in which the
// frame's bars are laid out in design units.
struct DesignArea : juce::Component
{
    DesignArea (int width, int height)
    {
        setComponentID (KV_LookAndFeel_V1::menuParentComponentId);
        setSize (width, height);
    }
    // The panel colour the window's background shows under the bars.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Palette::panelBackground)); }
};

// The window's scaled content inside the host's window, where popup menus
// open so that they scale with the window.
struct WindowStandIn : juce::Component
{
    WindowStandIn() : content (988, 260)
    {
        setSize (988, 260);
        editor.setSize (988, 260);
        addAndMakeVisible (editor);
        editor.addAndMakeVisible (content);
    }
    juce::Component editor;
    DesignArea content;
};

// Clicks a button for real: pointer down and up through a window on the
// (virtual) display, so the button's own click tracking runs. The positions
// are taken in the window, so the click may delete the button.
inline void clickOnScreen (EditorTestBench::OnScreenHost& host, juce::Component& button)
{
    auto& window = *button.getTopLevelComponent();
    const auto centre = window.getLocalPoint (&button, button.getLocalBounds().getCentre().toFloat());
    host.moveMouseTo (window, centre);
    host.pressAt (window, centre);
    host.releaseAt (window, centre);
}

#define SKIP_WITHOUT_DISPLAY()                                                                                         \
    if (! EditorTestBench::hasDisplay())                                                                               \
    GTEST_SKIP() << "needs a display (scripts/with-display)"
