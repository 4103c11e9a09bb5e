#pragma once

#include "ComponentParamSender.h"

#include <memory>

// The overlay laid over the whole window: it dims everything below, shows one
// content panel (the about panel or the audio-CV settings) in a fixed frame
// and offers CLOSE. It passes its content's messages on under its own name.
// Message thread only.
class MainSplashScreen : public juce::Component,
                         public ComponentParamSender,
                         public ComponentParamChangedListener,
                         private juce::Button::Listener
{
public:
    // The content follows the mode, compared exactly: "About" or
    // "AudioCVSetting"; any other text leaves the frame empty.
    explicit MainSplashScreen (const juce::String& mode);
    ~MainSplashScreen() override;

    juce::Component* getContent() const { return content.get(); }
    juce::Button& getCloseButton() { return *closeButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

    // From the content: the text goes on with the overlay as the source and
    // the value 0. The other three operations do nothing.
    void componentMessage (juce::Component* source, int value, juce::String message) override;
    void componentParamChanged (juce::Component*, int, float) override {}
    void componentParamGestureBegin (juce::Component*, int) override {}
    void componentParamGestureEnd (juce::Component*, int) override {}

private:
    void buttonClicked (juce::Button*) override;

    std::unique_ptr<juce::Component> content;
    std::unique_ptr<juce::Component> contentHolder;
    std::unique_ptr<juce::TextButton> closeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSplashScreen)
};
