#include "FrameTestSupport.h"

#include "AudioCvSwitch.h"
#include "ComponentMessages.h"
#include "Palette.h"
#include "frame/UIMidiSelector.h"

using namespace EditorTestBench;

namespace
{
namespace Msg = ComponentMessages;

class UIMidiSelectorTest : public FrameTest
{
protected:
    UIMidiSelectorTest()
    {
        audioCvEnabled.store (true);
        bar = std::make_unique<UIMidiSelector>();
        bar->setBounds (0, 24, 988, 23);
        bar->addListener (&window);
    }
    ~UIMidiSelectorTest() override { audioCvEnabled.store (wasEnabled); }

    // What a box lists: "id:text" per item, "[heading]" for section headings.
    static juce::StringArray itemsOf (juce::ComboBox& box)
    {
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSectionHeader ? "[" + item.text + "]" : juce::String (item.itemID) + ":" + item.text);
        }
        return items;
    }

    bool midiControlsVisible() const
    {
        return bar->getDeviceBox().isVisible() && bar->getChannelBox().isVisible() && bar->getRateBox().isVisible();
    }

    // The user picks an item, as from the box's popup.
    void choose (juce::ComboBox& box, int id) { box.setSelectedId (id, juce::sendNotificationSync); }

    const bool wasEnabled = audioCvEnabled.load();
    std::unique_ptr<UIMidiSelector> bar;
};

} // namespace

TEST_F (UIMidiSelectorTest, BoxesListTheirItemsUnderTheirNames)
{
    EXPECT_EQ (bar->getDeviceBox().getName(), "midi_device");
    EXPECT_EQ (bar->getChannelBox().getName(), "midi_channel");
    EXPECT_EQ (bar->getFormatBox().getName(), "midi_sysex");
    EXPECT_EQ (bar->getRateBox().getName(), "midi_send_rate");

    EXPECT_EQ (itemsOf (bar->getFormatBox()).joinIntoString (","), "1:MIDI CC,2:MIDI SYSEX,3:AUDIO CV");
    EXPECT_EQ (itemsOf (bar->getRateBox()).joinIntoString (","),
               "[VERY LOW],1:7,[LOW],2:10,3:15,[MEDIUM],4:20,5:25,6:32,[HIGH],7:40,8:50,9:65,"
               "[VERY HIGH],10:100,11:200,12:500");
    const auto channels = itemsOf (bar->getChannelBox());
    ASSERT_EQ (channels.size(), 16);
    EXPECT_EQ (channels[0], "1:1");
    EXPECT_EQ (channels[15], "16:16");

    // Nothing chosen yet: each box shows its placeholder.
    struct Case
    {
        juce::ComboBox& box;
        const char* placeholder;
        const char* whenEmpty;
    };
    for (const auto& c :
         { Case { bar->getDeviceBox(), "DEVICE", "NOT AVAILABLE" }, Case { bar->getChannelBox(), "1", "(no choices)" },
           Case { bar->getFormatBox(), "FORMAT", "(no choices)" }, Case { bar->getRateBox(), "32", "(no choices)" } })
    {
        EXPECT_EQ (c.box.getSelectedId(), 0);
        EXPECT_EQ (c.box.getTextWhenNothingSelected(), c.placeholder);
        EXPECT_EQ (c.box.getTextWhenNoChoicesAvailable(), c.whenEmpty);
        EXPECT_FALSE (c.box.isTextEditable());
    }
}

TEST_F (UIMidiSelectorTest, DeviceListIdsAreTheEngineIndicesPlusOne)
{
    struct Case
    {
        juce::StringArray names;
        const char* items;
    };
    const Case table[] = {
        { { "Synth A", "usb midi", "Port 3" }, "1:SYNTH A,2:USB MIDI,3:PORT 3,4:MIDI TO HOST" },
        { {}, "1:MIDI TO HOST" },
        { { "one", "", "three" }, "1:ONE,3:THREE,4:MIDI TO HOST" }, // an unnamed device keeps its index
    };
    for (const auto& c : table)
    {
        bar->fillDeviceList (c.names);
        EXPECT_EQ (itemsOf (bar->getDeviceBox()).joinIntoString (","), c.items);
    }

    bar->fillDeviceList ({ "a", "b", "c" });
    window.reports.clear();
    choose (bar->getDeviceBox(), 4);
    choose (bar->getDeviceBox(), 2);
    ASSERT_EQ (window.reports.size(), 2u);
    EXPECT_EQ (window.reports[0].index, Msg::outputSettingDevice);
    EXPECT_EQ (window.reports[0].value, 3.0f) << "MIDI TO HOST is the device count";
    EXPECT_EQ (window.reports[1].value, 1.0f);
    EXPECT_EQ (window.reports[1].source, bar.get());
}

TEST_F (UIMidiSelectorTest, EachChoiceIsReported)
{
    bar->fillDeviceList ({ "a" });
    struct Case
    {
        juce::ComboBox& box;
        int id, index;
        float value;
        bool midiControlsAfter;
    };
    const Case table[] = {
        { bar->getChannelBox(), 16, Msg::outputSettingChannel, 16.0f, true },
        { bar->getFormatBox(), 3, Msg::outputSettingFormat, 2.0f, false },
        { bar->getFormatBox(), 2, Msg::outputSettingFormat, 1.0f, true },
        { bar->getFormatBox(), 3, Msg::outputSettingFormat, 2.0f, false },
        { bar->getFormatBox(), 1, Msg::outputSettingFormat, 0.0f, true },
        { bar->getRateBox(), 1, Msg::outputSettingMessageRate, 7.0f, true },
        { bar->getRateBox(), 9, Msg::outputSettingMessageRate, 65.0f, true },
        { bar->getRateBox(), 12, Msg::outputSettingMessageRate, 500.0f, true },
    };
    for (const auto& c : table)
    {
        window.reports.clear();
        choose (c.box, c.id);
        const auto why = c.box.getName() + " id " + juce::String (c.id);
        ASSERT_EQ (window.reports.size(), 1u) << why;
        EXPECT_EQ (window.reports[0].operation, "changed") << why;
        EXPECT_EQ (window.reports[0].index, c.index) << why;
        EXPECT_EQ (window.reports[0].value, c.value) << why;
        EXPECT_EQ (midiControlsVisible(), c.midiControlsAfter) << why;
        EXPECT_TRUE (bar->getFormatBox().isVisible() && bar->getTitleLabel().isVisible()) << why;
    }

    // Every rate item reports the number it shows.
    for (int id = 1; id <= 12; ++id)
        EXPECT_EQ (juce::String (UIMidiSelector::rateOfItem (id)), bar->getRateBox().getItemText (id - 1)) << id;
}

TEST_F (UIMidiSelectorTest, ValuesHandedDownShowWithoutAReport)
{
    bar->fillDeviceList ({ "a", "b" });
    struct Case
    {
        int setting, value;
        juce::ComboBox& box;
        const char* shown;
        bool midiControls;
    };
    const Case table[] = {
        { Msg::outputSettingDevice, 1, bar->getDeviceBox(), "B", true },
        { Msg::outputSettingDevice, 2, bar->getDeviceBox(), "MIDI TO HOST", true },
        { Msg::outputSettingDevice, -1, bar->getDeviceBox(), "", true }, // no device: nothing selected
        { Msg::outputSettingChannel, 10, bar->getChannelBox(), "10", true },
        { Msg::outputSettingFormat, 2, bar->getFormatBox(), "AUDIO CV", false },
        { Msg::outputSettingFormat, 7, bar->getFormatBox(), "AUDIO CV", false }, // unknown: unchanged
        { Msg::outputSettingFormat, 1, bar->getFormatBox(), "MIDI SYSEX", true },
        { Msg::outputSettingFormat, 0, bar->getFormatBox(), "MIDI CC", true },
        { Msg::outputSettingMessageRate, 200, bar->getRateBox(), "200", true },
        { Msg::outputSettingMessageRate, 33, bar->getRateBox(), "32", true }, // not offered
        { Msg::outputSettingMessageRate, 7, bar->getRateBox(), "7", true },
    };
    for (const auto& c : table)
    {
        bar->setValue (c.setting, c.value);
        const auto why = "setting " + juce::String (c.setting) + " value " + juce::String (c.value);
        EXPECT_EQ (c.box.getText(), c.shown) << why;
        EXPECT_EQ (midiControlsVisible(), c.midiControls) << why;
    }
    bar->setValue (9, 1); // no such setting
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (window.reports.empty());
}

TEST_F (UIMidiSelectorTest, AudioCvItemFollowsTheProcessSwitch)
{
    const auto audioCvChoosable = [this] { return bar->getFormatBox().isItemEnabled (3); };

    EXPECT_TRUE (audioCvChoosable()) << "built while the switch was on";
    audioCvEnabled.store (false);
    UIMidiSelector builtWhileOff;
    EXPECT_FALSE (builtWhileOff.getFormatBox().isItemEnabled (3));
    EXPECT_TRUE (builtWhileOff.getFormatBox().isItemEnabled (1) && builtWhileOff.getFormatBox().isItemEnabled (2));
    EXPECT_EQ (itemsOf (builtWhileOff.getFormatBox()).size(), 3) << "listed, but not choosable";

    // Another instance switched audio CV off: the window's next tick says so,
    // and the current choice stays.
    bar->setValue (Msg::outputSettingFormat, 2);
    bar->setAudioCvItemEnabled (audioCvEnabled.load());
    EXPECT_FALSE (audioCvChoosable());
    EXPECT_EQ (bar->getFormatBox().getSelectedId(), 3);

    audioCvEnabled.store (true);
    bar->setAudioCvItemEnabled (audioCvEnabled.load());
    EXPECT_TRUE (audioCvChoosable());
}

TEST_F (UIMidiSelectorTest, HostedDisplayShowsOnlyTheHostsName)
{
    bar->showHostedMode();
    int visible = 0;
    for (auto* child : bar->getChildren())
        visible += child->isVisible() ? 1 : 0;
    EXPECT_EQ (visible, 1);
    EXPECT_TRUE (bar->getFormatLabel().isVisible());
    EXPECT_EQ (bar->getFormatLabel().getText(), "HV7105");
    EXPECT_FLOAT_EQ (bar->getFormatLabel().getFont().getHeight(), 15.0f);
    EXPECT_TRUE (bar->getFormatLabel().getJustificationType().testFlags (juce::Justification::right));

    DesignArea area (988, 23);
    bar->setTopLeftPosition (0, 0);
    area.addAndMakeVisible (*bar);
    const auto image = snapshot (area, "output-bar-hosted-x1");
    snapshot (area, "output-bar-hosted-x2", 2.0f);
    area.removeChildComponent (bar.get());
    const auto text = boundsOfPixelsDiffering (image, { 0, 0, 988, 20 }, juce::Colour (Palette::panelBackground), 0);
    EXPECT_GE (text.getX(), 160);
    EXPECT_LE (text.getRight(), 221) << "right-aligned in the FORMAT label's place";
    EXPECT_GE (text.getRight(), 214);
}

TEST_F (UIMidiSelectorTest, BarAsDrawnWithChosenValues)
{
    bar->fillDeviceList ({ "Synth A", "Synth B" });
    bar->setValue (Msg::outputSettingDevice, 2);
    bar->setValue (Msg::outputSettingChannel, 1);
    bar->setValue (Msg::outputSettingFormat, 0);
    bar->setValue (Msg::outputSettingMessageRate, 32);

    const juce::Colour panel (Palette::panelBackground), body (Palette::controlBody);
    const auto caption = blended (panel, juce::Colour (Palette::dimCaption));
    DesignArea area (988, 23);
    bar->setTopLeftPosition (0, 0);
    area.addAndMakeVisible (*bar);
    for (float scale : { 1.0f, 2.0f })
    {
        const auto image = snapshot (area, "output-bar-x" + juce::String ((int) scale), scale);
        const auto at = [&] (float x, float y) { return pixelAt (image, (int) (x * scale), (int) (y * scale)); };
        const auto s = juce::String (scale);

        EXPECT_TRUE (colourNear (at (500, 21.5f), juce::Colours::black, 0)) << s << ": dividing line";
        EXPECT_TRUE (colourNear (at (500, 20), panel, 0)) << s;
        EXPECT_TRUE (colourNear (at (150, 10.5f), caption, 2)) << s << ": line after the title";
        EXPECT_TRUE (colourNear (at (138, 13), caption, 40)) << s << ": the arrow";
        EXPECT_TRUE (colourNear (at (138, 19), panel, 0)) << s << ": the arrow points down to (138, 18)";
        for (float x : { 282.0f, 475.0f, 572.0f, 684.0f })
            EXPECT_TRUE (colourNear (at (x, 11.5f), body, 3)) << s << " box at " << x;
        // The labels' texts end at their right edges.
        for (int right : { 220, 372, 564, 676 })
        {
            const auto label = boundsOfPixelsDiffering (
                image, (juce::Rectangle<float> ((float) right - 60, 1, 60, 19) * scale).toNearestInt(), panel, 0);
            EXPECT_NEAR (label.getRight() / scale, (float) right, 6.0f) << s << " label ending at " << right;
        }
    }
    area.removeChildComponent (bar.get());
    EXPECT_EQ (bar->getDeviceBox().getText(), "MIDI TO HOST");
}

TEST_F (UIMidiSelectorTest, AnEmptyDeviceBoxOffersNotAvailable)
{
    SKIP_WITHOUT_DISPLAY(); // popup menus place themselves on a display
    // Before the window has filled the list, the DEVICE popup has no device.
    WindowStandIn host;
    host.content.addAndMakeVisible (*bar);
    host.content.setSize (988, 120);
    bar->setValue (Msg::outputSettingFormat, 0);

    bar->getDeviceBox().showPopup();
    const auto image = snapshot (host.content, "output-bar-no-devices-popup");
    juce::PopupMenu::dismissAllActiveMenus();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    host.content.removeChildComponent (bar.get());

    // The popup opens below the box (x 376) inside the scaled content, showing
    // one inactive line of text.
    const auto popup =
        boundsOfPixelsDiffering (image, { 370, 47, 300, 60 }, juce::Colour (Palette::panelBackground), 2);
    ASSERT_FALSE (popup.isEmpty()) << "no popup drawn";
    EXPECT_NEAR (popup.getX(), 376, 4);
    EXPECT_EQ (itemsOf (bar->getDeviceBox()).size(), 0);
    // Its rounded corners show the bar behind them, not the white the framework
    // fills a menu with when it takes it for an opaque window.
    const auto isWhite = [] (juce::Colour p) { return p.getBrightness() > 0.9f; };
    EXPECT_EQ (countPixels (image, popup.expanded (4), isWhite), 0);
}
