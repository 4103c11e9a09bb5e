#include "frame/MainMenuBar.h"

#include "ComponentMessages.h"
#include "KV_LookAndFeel_V1.h"
#include "Palette.h"
#include "PresetFiles.h"

MainMenuBar::PresetActions MainMenuBar::presetFileChoosers()
{
    return { [] (juce::AudioProcessor& p) { loadPluginPreset (p); },
             [] (juce::AudioProcessor& p) { savePluginPreset (p); } };
}

MainMenuBar::MenuRunner MainMenuBar::modalPopup()
{
    return [] (juce::PopupMenu& menu, juce::Component& label)
    { return menu.showMenu (juce::PopupMenu::Options().withTargetComponent (&label)); };
}

MainMenuBar::MainMenuBar (juce::AudioProcessor& processorToUse, PresetActions actions, MenuRunner runner)
    : ComponentParamSender (static_cast<juce::Component&> (*this)), processor (processorToUse),
      presetActions (std::move (actions)), menuRunner (std::move (runner))
{
    menuLabel = std::make_unique<juce::Label> ("new label", TRANS ("> MENU"));
    menuLabel->setFont (juce::Font (KV_LookAndFeel_V1::monoFaceName, 11.0f, juce::Font::plain));
    menuLabel->setJustificationType (juce::Justification::centredLeft);
    menuLabel->setEditable (false, false, false);
    menuLabel->setColour (juce::Label::textColourId, juce::Colour (Palette::text));
    addAndMakeVisible (*menuLabel);

    // A press on the label (or anything inside it) reaches mouseDown below.
    menuLabel->addMouseListener (this, true);

    setSize (600, 400);
}

MainMenuBar::~MainMenuBar()
{
    menuLabel->removeMouseListener (this);
}

void MainMenuBar::resized()
{
    menuLabel->setBounds (4, 2, 100, 22);
}

juce::PopupMenu MainMenuBar::createMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (loadPresetItem, TRANS ("LOAD PRESET"));
    menu.addItem (savePresetItem, TRANS ("SAVE PRESET"));
    menu.addSeparator();
    menu.addItem (settingsItem, TRANS ("SETTINGS"));
    menu.addItem (resetUiScaleItem, TRANS ("RESET UI SCALE"), ! resetScaleDisabled);
    menu.addSeparator();
    menu.addItem (aboutItem, TRANS ("ABOUT"));
    return menu;
}

void MainMenuBar::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent != menuLabel.get())
        return;

    auto menu = createMenu();

    // The menu runs a modal loop; the host may close the window meanwhile,
    // so the runner is called from a copy and nothing of this bar is touched
    // afterwards unless it is still there.
    const juce::Component::SafePointer<MainMenuBar> stillHere (this);
    const auto runMenu = menuRunner;
    const int chosen = runMenu (menu, *menuLabel);

    if (stillHere != nullptr)
        performMenuItem (chosen);
}

void MainMenuBar::performMenuItem (int itemId)
{
    // Each branch ends the call: a preset chooser is modal too, and a listener
    // may delete this bar (and the window) while handling a command.
    switch (itemId)
    {
    case loadPresetItem:
        if (presetActions.load)
            presetActions.load (processor);
        break;
    case savePresetItem:
        if (presetActions.save)
            presetActions.save (processor);
        break;
    case settingsItem:
        sendMessage (ComponentMessages::commandValue, ComponentMessages::audioCvSetting);
        break;
    case resetUiScaleItem:
        if (! resetScaleDisabled)
            sendMessage (ComponentMessages::commandValue, ComponentMessages::resetUiScale);
        break;
    case aboutItem:
        sendMessage (ComponentMessages::commandValue, ComponentMessages::about);
        break;
    default:
        break;
    }
}
