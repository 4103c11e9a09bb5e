/*
 * Picks a content panel from the mode text, places it in a centred holder and turns both the CLOSE
 * click and the content's messages into messages of its own. The content is built once, in the
 * constructor, and stays until the overlay is deleted.
 */
#include "overlays/MainSplashScreen.h"

#include "ComponentMessages.h"
#include "overlays/About.h"
#include "overlays/AudioCVSettings.h"

MainSplashScreen::MainSplashScreen (const juce::String& mode)
    : ComponentParamSender (static_cast<juce::Component&> (*this))
{
    contentHolder = std::make_unique<juce::Component>();
    addAndMakeVisible (*contentHolder);

    closeButton = std::make_unique<juce::TextButton> ("new button");
    closeButton->setButtonText (TRANS ("CLOSE"));
    addAndMakeVisible (*closeButton);
    closeButton->addListener (this);

    setSize (600, 400);

    if (mode == ComponentMessages::about)
    {
        content = std::make_unique<About>();
    }
    else if (mode == ComponentMessages::audioCvSetting)
    {
        auto settings = std::make_unique<AudioCVSettings>();
        // Registered while the pointer still has its concrete type, because juce::Component offers
        // no such call.
        settings->addListener (this);
        content = std::move (settings);
    }

    if (content != nullptr)
        contentHolder->addAndMakeVisible (*content);
}

MainSplashScreen::~MainSplashScreen()
{
    // The content goes before the holder that is its parent. Left to the members' reverse
    // declaration order, it would go last.
    content.reset();
    contentHolder.reset();
    closeButton.reset();
}

void MainSplashScreen::paint (juce::Graphics& g)
{
    // Dims all of the window below, at whatever height it has.
    g.fillAll (juce::Colour (0xbb000000));
}

void MainSplashScreen::resized()
{
    // Centres the 664-pixel frame: a width of 1000 gives 168, and the initial 600 gives -32, so
    // the frame overhangs both sides. CLOSE ends flush with the frame's right edge, 8 pixels below
    // it.
    const int holderX = (getWidth() - 664) / 2;
    contentHolder->setBounds (holderX, 80, 664, 400);
    closeButton->setBounds (holderX + 552, 488, 112, 18);
}

void MainSplashScreen::buttonClicked (juce::Button* button)
{
    // The window deletes the overlay on "Close": nothing may follow the send.
    if (button == closeButton.get())
        sendMessage (ComponentMessages::commandValue, ComponentMessages::close);
}

void MainSplashScreen::componentMessage (juce::Component*, int, juce::String message)
{
    // The content's own send is still on the call stack here, so a listener that deletes the
    // overlay deletes the content too; nothing may follow this call.
    sendMessage (ComponentMessages::commandValue, message);
}
