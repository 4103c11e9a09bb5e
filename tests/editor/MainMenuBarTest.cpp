#include "FrameTestSupport.h"

#include "ComponentMessages.h"
#include "Palette.h"
#include "TidewellAudioProcessor.h"
#include "frame/MainMenuBar.h"
#include "frame/MainMenuBarBackground.h"
#include "frame/UIMainBackground.h"

using namespace EditorTestBench;

namespace
{
// Plain copies of the compared fields, so that entries kept in shownMenus stay valid after the
// popup menu itself is gone.
struct MenuEntry
{
    int id;
    juce::String text;
    bool enabled, ticked, separator;
};

// Flattens the top level of a menu in display order. Separators come out as entries of their own,
// with id 0 and empty text, so they count towards the size.
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    // The iterator starts before the first item, so next() has to succeed before getItem() is
    // called.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSeparator });
    }
    return entries;
}

// The menu bar with everything it calls replaced by recorders: the preset
// file choosers and the modal popup.
class MainMenuBarTest : public FrameTest
{
protected:
    MainMenuBarTest() { makeBar(); }

    // Also called by the test that destroys the bar, which needs a new one wired the same way,
    // with the window listening again.
    void makeBar()
    {
        bar = std::make_unique<MainMenuBar> (
            processor,
            MainMenuBar::PresetActions { [this] (juce::AudioProcessor& p) { presetCalls.add (record ("load", p)); },
                                         [this] (juce::AudioProcessor& p) { presetCalls.add (record ("save", p)); } },
            [this] (juce::PopupMenu& menu, juce::Component& target)
            {
                // Recorded before onMenu runs, because onMenu may destroy the bar. The entries are
                // copies; the target is kept as an address to compare with, not to call through.
                shownMenus.push_back (entriesOf (menu));
                menuTargets.push_back (&target);
                // With no onMenu set the result is 0, the same as a menu dismissed without a
                // choice.
                return onMenu ? onMenu() : 0;
            });
        bar->setBounds (0, 0, 988, 24);
        bar->addListener (&window);
    }

    // Puts the identity of the processor into the text, so one string comparison checks both which
    // action ran and what it was given.
    juce::String record (const char* what, juce::AudioProcessor& p)
    {
        return juce::String (what) + (&p == &processor ? " on the processor" : " on another processor");
    }

    // Declared before the bar, so it is destroyed after it.
    TidewellAudioProcessor processor;
    std::unique_ptr<MainMenuBar> bar;
    juce::StringArray presetCalls;
    std::vector<std::vector<MenuEntry>> shownMenus;
    std::vector<juce::Component*> menuTargets;
    // Plays the user while the menu is open: it runs inside the bar's press, and its return value
    // is the id of the chosen item.
    std::function<int()> onMenu;
};

// The top bar as the window shows it: the background under the menu strip.
struct TopBar : DesignArea
{
    TopBar() : DesignArea (988, 24)
    {
        background.setBounds (0, 0, 988, 24);
        // Added first, so the menu bar that a test adds later is painted over it.
        addAndMakeVisible (background);
    }
    MainMenuBarBackground background;
};
} // namespace

// Builds the menu once for each state of resetScaleDisabled. The flag may change only the enabled
// state of RESET UI SCALE; order, texts and separators have to stay the same.
TEST_F (MainMenuBarTest, MenuHoldsTheItemsInOrderNoneTicked)
{
    struct Case
    {
        bool resetScaleDisabled;
    };
    for (const auto& c : { Case { false }, Case { true } })
    {
        // Set before createMenu, because the entries carry the enabled state the menu was built
        // with.
        bar->resetScaleDisabled = c.resetScaleDisabled;
        const auto entries = entriesOf (bar->createMenu());
        const std::vector<MenuEntry> expected {
            { MainMenuBar::loadPresetItem, "LOAD PRESET", true, false, false },
            { MainMenuBar::savePresetItem, "SAVE PRESET", true, false, false },
            { 0, "", true, false, true },
            { MainMenuBar::settingsItem, "SETTINGS", true, false, false },
            { MainMenuBar::resetUiScaleItem, "RESET UI SCALE", ! c.resetScaleDisabled, false, false },
            { 0, "", true, false, true },
            { MainMenuBar::aboutItem, "ABOUT", true, false, false },
        };
        // Stops the test on a size mismatch, since the loop below indexes both vectors with one
        // counter.
        ASSERT_EQ (entries.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (entries[i].id, expected[i].id) << i;
            EXPECT_EQ (entries[i].text, expected[i].text) << i;
            EXPECT_EQ (entries[i].enabled, expected[i].enabled) << i << " disabled " << c.resetScaleDisabled;
            EXPECT_FALSE (entries[i].ticked) << i;
            EXPECT_EQ (entries[i].separator, expected[i].separator) << i;
        }
    }
    // The table above uses the enum on both sides and would still pass if the ids were renumbered,
    // so the numbers themselves are pinned here.
    EXPECT_EQ ((int) MainMenuBar::loadPresetItem, 11);
    EXPECT_EQ ((int) MainMenuBar::savePresetItem, 12);
    EXPECT_EQ ((int) MainMenuBar::settingsItem, 21);
    EXPECT_EQ ((int) MainMenuBar::resetUiScaleItem, 22);
    EXPECT_EQ ((int) MainMenuBar::aboutItem, 9);
}

// Calls performMenuItem directly, without a menu. Each row expects one window message, one preset
// action or nothing, and the other recorder has to stay empty.
TEST_F (MainMenuBarTest, EachChosenItemDoesItsCommand)
{
    struct Case
    {
        int item;
        // Goes into resetScaleDisabled before the command runs.
        bool hosted;
        const char* message;    // sent to the window, or nullptr
        const char* presetCall; // the preset file action, or nullptr
    };
    // The hosted row shows that the command itself refuses a disabled reset, since no greyed-out
    // menu entry stands in the way here. The last row uses 13, the number after savePresetItem,
    // which belongs to no item and has to be ignored just like 0.
    const Case table[] = {
        { MainMenuBar::loadPresetItem, false, nullptr, "load on the processor" },
        { MainMenuBar::savePresetItem, false, nullptr, "save on the processor" },
        { MainMenuBar::settingsItem, false, "AudioCVSetting", nullptr },
        { MainMenuBar::resetUiScaleItem, false, "ResetUIScale", nullptr },
        { MainMenuBar::resetUiScaleItem, true, nullptr, nullptr }, // greyed out in hosted mode
        { MainMenuBar::aboutItem, false, "About", nullptr },
        { 0, false, nullptr, nullptr }, // dismissed
        { 13, false, nullptr, nullptr },
    };

    for (const auto& c : table)
    {
        // One bar serves all rows, so what the previous row recorded has to go before the counts
        // mean anything.
        window.reports.clear();
        presetCalls.clear();
        bar->resetScaleDisabled = c.hosted;

        bar->performMenuItem (c.item);

        const auto why = "item " + juce::String (c.item) + (c.hosted ? " hosted" : "");
        if (c.message != nullptr)
        {
            // Has to hold before the first report is read.
            ASSERT_EQ (window.reports.size(), 1u) << why;
            const auto& r = window.reports[0];
            EXPECT_EQ (r.operation, "message") << why;
            EXPECT_EQ (r.text, c.message) << why;
            EXPECT_EQ (r.index, 0) << why;
            EXPECT_EQ (r.source, bar.get()) << why;
        }
        else
        {
            EXPECT_TRUE (window.reports.empty()) << why;
        }
        // Joining catches a wrong action and a wrong count at once: a load that ran twice would
        // read "load on the processor,load on the processor".
        EXPECT_EQ (presetCalls.joinIntoString (","), c.presetCall != nullptr ? c.presetCall : "") << why;
    }
}

TEST_F (MainMenuBarTest, OnlyAPressOnTheLabelOpensTheMenu)
{
    onMenu = [] { return (int) MainMenuBar::aboutItem; };

    // x 500 lies far to the right of the label, which ends at 104.
    bar->mouseDown (pressEventOn (*bar, { 500.0f, 12.0f }));
    EXPECT_TRUE (shownMenus.empty());
    EXPECT_TRUE (window.reports.empty());

    // The framework hands a press on the label to the bar as the label's listener.
    bar->mouseDown (pressEventOn (bar->getMenuLabel(), { 10.0f, 10.0f }));
    // The menu and its target are recorded together, so this one size check covers both index
    // reads below.
    ASSERT_EQ (shownMenus.size(), 1u);
    // Five items and two separators.
    EXPECT_EQ (shownMenus[0].size(), 7u);
    EXPECT_EQ (menuTargets[0], &bar->getMenuLabel()) << "the menu opens at the label";
    EXPECT_EQ (window.messages(), juce::StringArray ("About"));
}

// Sends the press through a window instead of calling mouseDown, which also proves that the label
// passes its presses on to the bar.
TEST_F (MainMenuBarTest, APressOnTheLabelReachesTheBarThroughTheWindow)
{
    SKIP_WITHOUT_DISPLAY();
    onMenu = [] { return (int) MainMenuBar::settingsItem; };
    // Declared before the host that shows it, so the host is destroyed first.
    DesignArea area (988, 60);
    area.addAndMakeVisible (*bar);
    OnScreenHost host (area);

    host.pressAt (bar->getMenuLabel(), { 20.0f, 11.0f });
    host.releaseAt (bar->getMenuLabel(), { 20.0f, 11.0f });
    EXPECT_EQ (shownMenus.size(), 1u);
    EXPECT_EQ (window.messages(), juce::StringArray ("AudioCVSetting"));

    host.pressAt (*bar, { 600.0f, 11.0f });
    host.releaseAt (*bar, { 600.0f, 11.0f });
    EXPECT_EQ (shownMenus.size(), 1u) << "a press beside the label opens nothing";
    // The bar belongs to the fixture and outlives this local area, so it is detached before the
    // area goes.
    area.removeChildComponent (bar.get());
}

TEST_F (MainMenuBarTest, TheWindowClosingWhileTheMenuIsOpenEndsThePress)
{
    // The host closes the window during the menu's modal loop: the bar is gone
    // when the choice comes back, so no command and no chooser may follow.
    for (int item : { (int) MainMenuBar::loadPresetItem, (int) MainMenuBar::aboutItem })
    {
        // The item is captured by value and is still returned after the bar is gone. One pass
        // would lead to a preset action, the other to a window message, so both kinds of command
        // are covered.
        onMenu = [this, item]
        {
            // Destroys the bar while its own mouseDown is still on the stack. Once the popup
            // returns, mouseDown has to find out whether the bar still exists before it touches
            // any member.
            bar.reset();
            return item;
        };
        // Taken while the bar is alive; the label dies with it, so the reference is not used after
        // the press.
        auto* label = &bar->getMenuLabel();
        bar->mouseDown (pressEventOn (*label, { 10.0f, 10.0f }));

        EXPECT_EQ (bar, nullptr);
        EXPECT_TRUE (window.reports.empty()) << item;
        EXPECT_TRUE (presetCalls.isEmpty()) << item;
        // The next pass needs a living bar, again with the window as its listener.
        makeBar();
    }
}

// Built on FrameTest, since the bar of the other fixture has its popup replaced. Here mouseDown
// really blocks until the menu closes.
TEST_F (FrameTest, TheRealMenuRunsItsModalLoopUntilDismissedOrTheWindowCloses)
{
    SKIP_WITHOUT_DISPLAY(); // popup menus place themselves on a display
    // The bar as the window builds it, with the real modal popup; the preset
    // choosers must not open, so they are replaced.
    TidewellAudioProcessor processor;
    juce::StringArray presetCalls;
    // Serves as both the load and the save action, as neither may run.
    const auto record = [&] (juce::AudioProcessor&) { presetCalls.add ("chooser"); };

    for (bool closeWindow : { false, true })
    {
        // Declared before the bar, so the bar is destroyed while its parent still exists.
        WindowStandIn host;
        // The third argument is left out, which gives the bar its own popup instead of a recorder.
        auto bar = std::make_unique<MainMenuBar> (processor, MainMenuBar::PresetActions { record, record });
        bar->setBounds (0, 0, 988, 24);
        host.content.addAndMakeVisible (*bar);
        bar->addListener (&window);

        // While the menu is open: the user dismisses it, or the host closes
        // the window and the menu goes with it.
        bool menuWasOpen = false;
        // Has to be queued before the press: mouseDown does not return while the menu is open, and
        // the menu's modal loop is what delivers this call. The locals captured by reference are
        // therefore still alive when it runs.
        juce::MessageManager::callAsync (
            [&]
            {
                if (closeWindow)
                    bar.reset();
                // Returns true only if a menu was open, which shows that the call arrived during
                // the modal loop.
                menuWasOpen = juce::PopupMenu::dismissAllActiveMenus();
            });
        bar->mouseDown (pressEventOn (bar->getMenuLabel(), { 10.0f, 10.0f }));
        EXPECT_TRUE (menuWasOpen) << "the press returns only when the menu has closed";
        // Lets messages still queued after the menu closed run before the checks, so a late
        // command would be seen.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        EXPECT_EQ (bar == nullptr, closeWindow);
        EXPECT_TRUE (window.reports.empty()) << closeWindow;
        EXPECT_TRUE (presetCalls.isEmpty()) << closeWindow;
    }
}

TEST_F (MainMenuBarTest, LabelTextAndPlace)
{
    auto& label = bar->getMenuLabel();
    EXPECT_EQ (label.getText(), "> MENU");
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (4, 2, 100, 22));
    EXPECT_FALSE (label.isEditableOnSingleClick() || label.isEditableOnDoubleClick());

    // The bar itself is transparent: only the label's text shows.
    const auto image = paint (*bar);
    EXPECT_EQ (pixelAt (image, 500, 12).getAlpha(), 0);
    // Searches the whole bar with no tolerance, so a single pixel drawn outside the label would
    // widen these bounds and fail the next check.
    const auto text = boundsOfPixelsDiffering (image, image.getBounds(), juce::Colours::transparentBlack, 0);
    EXPECT_TRUE (juce::Rectangle<int> (4, 2, 100, 22).contains (text)) << text.toString();
    // Smoothed glyph edges mix the text colour with the background, so only the strongest pixel is
    // compared, with some tolerance.
    EXPECT_TRUE (colourNear (mostDifferentPixel (image, text, juce::Colours::transparentBlack),
                             juce::Colour (Palette::text), 12));
}

// Paints background and bar together at two scales. Positions are written in design units and
// multiplied by the scale to find the pixel; measured bounds are divided by it again.
TEST_F (MainMenuBarTest, TopBarTabAndMarksAtScaleOneAndTwo)
{
    TopBar top;
    top.addAndMakeVisible (*bar);
    const juce::Colour barColour (Palette::barBackground), panel (Palette::panelBackground), logo (Palette::logo);

    for (float scale : { 1.0f, 2.0f })
    {
        const auto image = snapshot (top, "menu-bar-x" + juce::String ((int) scale), scale);
        // At scale 2 the design point (362, 1) is read from pixel (724, 2).
        const auto at = [&] (float x, float y) { return pixelAt (image, (int) (x * scale), (int) (y * scale)); };
        const auto s = juce::String (scale);

        EXPECT_TRUE (colourNear (at (200, 12), barColour)) << s;
        EXPECT_TRUE (colourNear (at (700, 2), barColour)) << s;
        // The tab: 360..504 at the top edge widening to 336..528 at the bottom.
        EXPECT_TRUE (colourNear (at (362, 1), panel)) << s;
        // Each slanted side moves 24 units over 24 rows. The left edge is near 359 in row 1, so
        // 362 is inside and 357 outside; in row 23 it is near 337, so 339 is inside and 333
        // outside.
        EXPECT_TRUE (colourNear (at (357, 1), barColour)) << s;
        EXPECT_TRUE (colourNear (at (339, 23), panel)) << s;
        EXPECT_TRUE (colourNear (at (333, 23), barColour)) << s;
        EXPECT_TRUE (colourNear (at (526, 23), panel)) << s;

        // The product emblem sits inside (348, 3, 168, 18) on the tab.
        const auto isLogo = [&] (juce::Colour c) { return colourNear (c, logo, 6); };
        const juce::Rectangle<int> emblemBox (348, 3, 168, 18);
        const auto emblem = boundsOfPixelsDiffering (image, (emblemBox.toFloat() * scale).toNearestInt(), panel, 6);
        EXPECT_FALSE (emblem.isEmpty()) << s;
        EXPECT_GT (countPixels (image, (emblemBox.toFloat() * scale).toNearestInt(), isLogo), 0) << s;
        // 432 is the middle of the box, 348 + 168 / 2, and of the tab's top edge, (360 + 504) / 2.
        EXPECT_NEAR (emblem.getCentreX() / scale, 432.0f, 2.0f) << s;
        EXPECT_NEAR (emblem.getHeight() / scale, 18.0f, 1.5f) << s << ": the emblem fills its box's height";

        // The word mark fills (988 - 84 - 8, 5, 84, 14): 8 units from the right edge.
        const juce::Rectangle<int> right (850, 0, 138, 24);
        const auto mark = boundsOfPixelsDiffering (image, (right.toFloat() * scale).toNearestInt(), barColour, 6);
        // The right edge is 988 - 8 = 980 and the left 980 - 84 = 896; vertically the mark runs
        // from 5 to 5 + 14 = 19.
        EXPECT_NEAR (mark.getRight() / scale, 980.0f, 1.0f) << s;
        EXPECT_NEAR (mark.getX() / scale, 896.0f, 1.0f) << s;
        EXPECT_NEAR (mark.getY() / scale, 5.0f, 1.0f) << s;
        EXPECT_NEAR (mark.getBottom() / scale, 19.0f, 1.0f) << s;
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, mark, barColour), logo, 6)) << s;

        // The menu label's text, left of everything else.
        EXPECT_TRUE (
            anyPixelDiffers (image, (juce::Rectangle<float> (4, 2, 100, 22) * scale).toNearestInt(), barColour))
            << s;
    }
    top.removeChildComponent (bar.get());
}

TEST_F (MainMenuBarTest, OpenMenuInHostedModeGreysOutResetUiScale)
{
    SKIP_WITHOUT_DISPLAY(); // popup menus place themselves on a display
    // The real popup, opened where the bar's own press opens it: inside the
    // window's scaled content, below the label.
    WindowStandIn host;
    TopBar top;
    host.content.addAndMakeVisible (top);
    top.addAndMakeVisible (*bar);
    // Has to be set before createMenu, which fixes the enabled state of the entry.
    bar->resetScaleDisabled = true;

    // Opened without a modal loop, so the test carries on and can take its picture while the menu
    // is showing.
    bar->createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&bar->getMenuLabel()));
    const auto image = snapshot (host.content, "menu-bar-open-menu-hosted");
    // Comes after the snapshot. The short dispatch loop lets the menu finish closing before the
    // bar is detached.
    juce::PopupMenu::dismissAllActiveMenus();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    top.removeChildComponent (bar.get());

    const juce::Colour panel (Palette::panelBackground);
    // The search begins at row 24, just below the top bar, so the bar's own pixels are not taken
    // for the menu.
    const auto menu = boundsOfPixelsDiffering (image, { 0, 24, 300, 236 }, panel, 2);
    ASSERT_FALSE (menu.isEmpty()) << "no popup drawn";
    EXPECT_NEAR (menu.getX(), 4, 3) << "under the label";

    // Each item's text is one row of the menu: four in the plain text colour,
    // RESET UI SCALE much dimmer. Separator lines are thin and far fainter.
    const auto background = pixelAt (image, menu.getX() + 4, menu.getCentreY());
    // The colours expected on screen are the text colours laid over the background sampled from
    // the menu itself.
    const auto active = blended (background, juce::Colour (Palette::text));
    const auto inactive = blended (background, juce::Colour (Palette::text).withAlpha (0.3f));
    int activeRows = 0, inactiveRows = 0, lastRow = -10;
    // Goes down the menu one pixel row at a time and sorts each row by its strongest pixel. Rows
    // that match neither colour, such as gaps, count for nothing.
    for (int y = menu.getY(); y < menu.getBottom(); ++y)
    {
        const auto strongest = mostDifferentPixel (image, { menu.getX() + 8, y, 80, 1 }, background);
        // A line of text covers several pixel rows, so after a match at row 40 the next row
        // considered is 50. Starting lastRow at -10 keeps the first rows from being skipped.
        if (y < lastRow + 10) // one text row
            continue;
        if (colourNear (strongest, active, 12))
            ++activeRows, lastRow = y;
        else if (colourNear (strongest, inactive, 12))
            ++inactiveRows, lastRow = y;
    }
    // LOAD PRESET, SAVE PRESET, SETTINGS and ABOUT.
    EXPECT_EQ (activeRows, 4);
    EXPECT_EQ (inactiveRows, 1);
}

TEST (UIMainBackground, FillsItsWholeAreaWithThePanelColour)
{
    UIMainBackground background;
    // The size the component has before anyone places it.
    EXPECT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 1024, 670));
    // The negative y checks that the fill follows the component's own area and not its place in
    // the parent.
    background.setBounds (0, -24, 988, 888);
    const auto image = paint (background);
    EXPECT_FALSE (anyPixelDiffers (image, image.getBounds(), juce::Colour (Palette::panelBackground), 0));
}
