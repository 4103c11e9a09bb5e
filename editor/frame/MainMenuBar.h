#pragma once

#include "ComponentParamSender.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

// The transparent strip over the top bar holding the "> MENU" label. A press on
// the label opens the main menu; the preset items call the processor's preset
// files at once, the other items go to the listeners as commands.
// Message thread only.
class MainMenuBar : public juce::Component, public ComponentParamSender
{
public:
    enum MenuItemId
    {
        loadPresetItem = 11,
        savePresetItem = 12,
        settingsItem = 21,
        resetUiScaleItem = 22,
        aboutItem = 9,
    };

    // What the two preset items do with the processor; by default they open
    // the preset file choosers.
    struct PresetActions
    {
        std::function<void (juce::AudioProcessor&)> load;
        std::function<void (juce::AudioProcessor&)> save;
    };
    static PresetActions presetFileChoosers();

    // Shows the menu next to the label and returns the chosen item id, or 0
    // when the menu was dismissed. By default a modal popup.
    using MenuRunner = std::function<int (juce::PopupMenu&, juce::Component& label)>;
    static MenuRunner modalPopup();

    explicit MainMenuBar (juce::AudioProcessor& processor, PresetActions presetActions = presetFileChoosers(),
                          MenuRunner menuRunner = modalPopup());
    ~MainMenuBar() override;

    // In hosted mode the scale belongs to the host: RESET UI SCALE shows disabled.
    bool resetScaleDisabled = false;

    juce::Label& getMenuLabel() { return *menuLabel; }

    // The main menu with every item in its order and enabled state.
    juce::PopupMenu createMenu() const;
    // Carries out a chosen item; 0 (dismissed) and unknown ids do nothing.
    void performMenuItem (int itemId);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    juce::AudioProcessor& processor;
    PresetActions presetActions;
    MenuRunner menuRunner;
    std::unique_ptr<juce::Label> menuLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainMenuBar)
};
