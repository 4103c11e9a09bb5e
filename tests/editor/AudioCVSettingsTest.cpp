/*
 * Builds the audio CV settings panel, alone and inside the design area's overlay, and checks that
 * its two buttons agree with the process-wide switch. A click is followed from the button to the
 * switch, the settings file and the report the window's listener receives. The tests share that
 * switch, so each one sets it before building a panel, and the fixture puts it back afterwards.
 * The two click tests need a display; the colour and snapshot tests run without one.
 */
#include "OverlayTestSupport.h"

#include "AudioCvSwitch.h"
#include "ComponentMessages.h"
#include "CustomSettingsFile.h"
#include "overlays/AudioCVSettings.h"

using namespace EditorTestBench;

namespace
{
class AudioCVSettingsTest : public FrameTest
{
protected:
    // Restoring in the destructor also covers tests that stop early at an ASSERT or are skipped.
    // The file is written along with the switch so that the two agree for whatever runs next.
    ~AudioCVSettingsTest() override
    {
        audioCvEnabled.store (wasEnabled);
        saveAudioCVState (wasEnabled);
    }

    // The selected button: accent body with black text; the other: a fully
    // transparent accent with white text.
    static void expectSelected (juce::TextButton& button, bool selected, const juce::String& why)
    {
        const juce::Colour accent (Palette::accent);
        // The unselected body keeps the accent's red, green and blue with alpha 0, so another
        // transparent colour would fail. The cast chooses the 8-bit overload of withAlpha; a plain
        // 0 would fit the float one equally well.
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId),
                   selected ? accent : accent.withAlpha ((juce::uint8) 0))
            << why;
        const auto text = selected ? juce::Colours::black : juce::Colours::white;
        // JUCE picks one of these two text colours by the button's toggle state, so both must
        // match for the text to look right in either state.
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), text) << why;
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), text) << why;
    }

    // Read while the fixture is constructed, before the test body can change the switch.
    const bool wasEnabled = audioCvEnabled.load();
};
} // namespace

TEST_F (AudioCVSettingsTest, OpensShowingTheSwitch)
{
    for (bool on : { false, true })
    {
        // No click follows, so the colours checked below can only come from what the panel reads
        // while it is built.
        audioCvEnabled.store (on);
        AudioCVSettings panel;
        const auto why = juce::String (on ? "on" : "off");
        expectSelected (panel.getEnableButton(), on, why);
        expectSelected (panel.getDisableButton(), ! on, why);
        EXPECT_EQ (panel.getEnableButton().getButtonText(), "ENABLED");
        EXPECT_EQ (panel.getDisableButton().getButtonText(), "DISABLED");
        EXPECT_LT (panel.getDisableButton().getX(), panel.getEnableButton().getX()) << "DISABLED on the left";
        EXPECT_TRUE (panel.getTextLabel().getText().contains ("\n\n!!! WARNING !!!\nLOW FREQUENCY"));
    }
}

TEST_F (AudioCVSettingsTest, EnabledFromTheOverlayReachesTheFileTheSwitchAndTheFormatBox)
{
    SKIP_WITHOUT_DISPLAY();
    // Switch and file both start at false, so the first step's "true" has to come from the click.
    audioCvEnabled.store (false);
    saveAudioCVState (false);

    FramedDesignArea area;
    area.outputBar.setAudioCvItemEnabled (false);
    auto& overlay = area.open ("AudioCVSetting", window);
    auto& panel = *dynamic_cast<AudioCVSettings*> (overlay.getContent());
    OnScreenHost host (area);

    struct Step
    {
        juce::TextButton& button;
        bool on;
        const char* message;
    };
    // The repeated enable shows that clicking the selected button still reports once and leaves
    // the state alone.
    const Step steps[] = {
        { panel.getEnableButton(), true, "audio_cv_enable" },
        { panel.getEnableButton(), true, "audio_cv_enable" }, // already selected: again
        { panel.getDisableButton(), false, "audio_cv_disable" },
        { panel.getEnableButton(), true, "audio_cv_enable" },
    };
    for (const auto& step : steps)
    {
        // Cleared for each step, so a size of 1 below means this click alone sent exactly one
        // message.
        window.reports.clear();
        clickOnScreen (host, step.button);

        const auto why = juce::String (step.message);
        EXPECT_EQ (audioCvEnabled.load(), step.on) << why;
        const auto settings = juce::XmlDocument::parse (CustomSettingsFile::locate());
        // A missing or malformed file parses to null, and the lines below dereference the result,
        // hence ASSERT.
        ASSERT_NE (settings, nullptr) << why;
        const auto* stored = settings->getChildByName ("AudioCVState");
        ASSERT_NE (stored, nullptr) << why;
        EXPECT_EQ (stored->getStringAttribute ("Enable"), step.on ? "true" : "false") << why;
        ASSERT_EQ (window.reports.size(), 1u) << why;
        EXPECT_EQ (window.reports[0].text, step.message);
        EXPECT_EQ (window.reports[0].source, &overlay) << "relayed under the overlay's name";
        EXPECT_EQ (window.reports[0].index, 0);
        expectSelected (panel.getEnableButton(), step.on, why);
        expectSelected (panel.getDisableButton(), ! step.on, why);

        // What the window does with the message: the FORMAT box's item follows.
        area.outputBar.setAudioCvItemEnabled (window.reports[0].text == ComponentMessages::audioCvEnable);
        EXPECT_EQ (area.outputBar.getFormatBox().isItemEnabled (3), step.on) << why;
    }
}

TEST_F (AudioCVSettingsTest, AListenerMayDeleteThePanelWhileHandlingTheReport)
{
    SKIP_WITHOUT_DISPLAY();
    audioCvEnabled.store (false);
    FramedDesignArea area;
    auto& overlay = area.open ("AudioCVSetting", window);
    // This reference dies with the overlay during the click, so nothing after the click may use
    // it.
    auto& enable = dynamic_cast<AudioCVSettings*> (overlay.getContent())->getEnableButton();
    // The overlay is destroyed while the button's click is still on the call stack: once the panel
    // has sent its report, it must not touch its own members. The switch therefore has to be set
    // before the report goes out.
    window.onReport = [&] (const RecordingListener::Report&) { area.overlay.reset(); };

    OnScreenHost host (area);
    clickOnScreen (host, enable);

    EXPECT_EQ (area.overlay, nullptr);
    EXPECT_EQ (window.messages(), juce::StringArray ("audio_cv_enable"));
    EXPECT_TRUE (audioCvEnabled.load());
}

TEST_F (AudioCVSettingsTest, PanelOverTheDimmedWindow)
{
    audioCvEnabled.store (false);
    FramedDesignArea area;
    area.open ("AudioCVSetting", window);
    const juce::Colour panel (Palette::panelBackground);

    for (float scale : { 1.0f, 2.0f })
    {
        const auto image = snapshot (area, "overlay-audio-cv-x" + juce::String ((int) scale), scale);
        // Takes panel coordinates, moves them to the panel's place in the area and then scales:
        // (400, 300) at scale 2 reads pixel (1124, 760).
        const auto at = [&] (float x, float y)
        { return pixelAt (image, (int) ((162 + x) * scale), (int) ((80 + y) * scale)); };
        const auto s = juce::String (scale);

        EXPECT_TRUE (colourNear (at (400, 300), panel, 0)) << s;
        // The tray behind the buttons, and DISABLED selected in the accent colour.
        EXPECT_TRUE (colourNear (at (14, 249), blended (panel, juce::Colour (0x3c000000)), 3)) << s;
        EXPECT_TRUE (colourNear (at (20, 243), juce::Colour (Palette::accent), 40)) << s;
        // Same height as the point above but 96 units further right, on the other button, which
        // must not be lit as well.
        EXPECT_FALSE (colourNear (at (116, 243), juce::Colour (Palette::accent), 40)) << s;
        // The texts, in the dim overlay colour.
        const auto title = boundsOfPixelsDiffering (
            image, (juce::Rectangle<float> (170, 120, 296, 16) * scale).toNearestInt(), panel, 4);
        // An empty rectangle means no pixel there differs from the panel colour, so no title was
        // drawn.
        EXPECT_FALSE (title.isEmpty()) << s;
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, title, panel),
                                 blended (panel, juce::Colour (Palette::dimOverlayText)), 6))
            << s;
    }
}
