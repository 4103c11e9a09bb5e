#pragma once

#include "FrameTestSupport.h"

#include "frame/MainFooter.h"
#include "frame/MainMenuBarBackground.h"
#include "frame/UIMainBackground.h"
#include "frame/UIMidiSelector.h"
#include "overlays/MainSplashScreen.h"

// The window's design area with its frame, over which an overlay opens at
// (0, 0, 988, 622) as the window places it: what a person sees dimmed.
struct FramedDesignArea : DesignArea
{
    FramedDesignArea() : DesignArea (988, 622)
    {
        background.setBounds (0, -24, 988, 888);
        menuBarBackground.setBounds (0, 0, 988, 24);
        outputBar.setBounds (0, 24, 988, 23);
        footer.setBounds (0, 600, 988, 22);
        for (juce::Component* c :
             std::initializer_list<juce::Component*> { &background, &menuBarBackground, &outputBar, &footer })
            addAndMakeVisible (c);
        outputBar.fillDeviceList ({ "Synth A" });
        outputBar.setValue (0, 1);
        outputBar.setValue (1, 1);
        outputBar.setValue (2, 0);
        outputBar.setValue (3, 32);
    }

    // Opens an overlay on top, as the window does on a menu command.
    MainSplashScreen& open (const juce::String& mode, ComponentParamChangedListener& listener)
    {
        overlay = std::make_unique<MainSplashScreen> (mode);
        addAndMakeVisible (*overlay);
        overlay->setBounds (0, 0, 988, 622);
        overlay->addListener (&listener);
        return *overlay;
    }

    UIMainBackground background;
    MainMenuBarBackground menuBarBackground;
    UIMidiSelector outputBar;
    MainFooter footer;
    std::unique_ptr<MainSplashScreen> overlay;
};
