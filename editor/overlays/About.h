#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The about panel shown in the overlay: the two marks, the version, the link
// to the update page and the credits. It sends nothing; its only action is the
// link, which opens the user's web browser. Message thread only.
class About : public juce::Component
{
public:
    About();
    ~About() override;

    // The maker's update page for this version.
    static juce::URL updatePageUrl();

    juce::Label& getCreditsLabel() { return *creditsLabel; }
    juce::Label& getVersionLabel() { return *versionLabel; }
    juce::HyperlinkButton& getUpdateLink() { return *updateLink; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<juce::Label> creditsLabel;
    std::unique_ptr<juce::Label> versionLabel;
    std::unique_ptr<juce::HyperlinkButton> updateLink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (About)
};
