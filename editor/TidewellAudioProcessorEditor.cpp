/*
 * Builds the plug-in window, lays it out in design units and tears it down. Construction sets the
 * size limits, creates the frame and the lane panels, then lets the hosted or normal mode choose
 * offset, scale and panel count before the first sizing. From then on size and scale feed each
 * other: showPanels turns uiScale into a window size, and resized turns the resulting width back
 * into uiScale.
 */
#include "TidewellAudioProcessorEditor.h"

#include "CustomSettingsFile.h"
#include "Palette.h"

namespace
{
namespace Geometry = EditorWindowGeometry;

// Empty when there is no primary display; initialLimits then falls back to 1976 by 1614 pixels.
std::optional<juce::Rectangle<int>> mainDisplayUserArea()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea;
    return std::nullopt;
}

const char* const scaledContentId = "mainRescaleComp";
} // namespace

TidewellAudioProcessorEditor::TidewellAudioProcessorEditor (TidewellAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    setUpConstrainer();
    setLookAndFeel (&lookAndFeel.get());
    createFrame();
    createLanePanels();

    if (processor.hostedMode.load())
        enterHostedMode();
    else
        enterNormalMode();

    // This first sizing runs resized, which dereferences the frame components and the resizer, so
    // it must follow createFrame and the mode's choices.
    showPanels (numVisiblePanels);
    mainRescaleComp->addAndMakeVisible (*resizer);
    resizer->addMouseListener (this, true);

    // The first tick shows every control.
    processor.stateJustLoaded.store (true);
    startTimer (timerIntervalMs);
}

TidewellAudioProcessorEditor::~TidewellAudioProcessorEditor()
{
    stopTimer();
    // A window closed during a knob drag must not leave the host's gesture open.
    endOpenGestures();

    overlay.reset();
    for (auto& panel : sequencePanels)
        panel.reset();
    lanesContainer.reset();
    mainRescaleComp.reset();
    background.reset();
    menuBarBackground.reset();
    midiSelector.reset();
    viewport.reset();
    footer.reset();
    menuBar.reset();
    resizer.reset();
    // The shared look and feel is a member, released after this body; the window must let go of it
    // first.
    setLookAndFeel (nullptr);
}

void TidewellAudioProcessorEditor::setUpConstrainer()
{
    limits = Geometry::initialLimits (mainDisplayUserArea());
    constrainer.setMinimumSize (limits.minWidth, limits.minHeight);
    constrainer.setMaximumSize (limits.maxWidth, limits.maxHeight);
    constrainer.setFixedAspectRatio (Geometry::designWidth / Geometry::designHeightWithThreePanels);
    setResizable (true, false);
    setConstrainer (&constrainer);
}

void TidewellAudioProcessorEditor::createFrame()
{
    mainRescaleComp = std::make_unique<juce::Component> (scaledContentId);
    addAndMakeVisible (*mainRescaleComp);

    background = std::make_unique<UIMainBackground>();
    menuBarBackground = std::make_unique<MainMenuBarBackground>();
    midiSelector = std::make_unique<UIMidiSelector>();
    viewport = std::make_unique<CustomViewport> ("viewport");
    footer = std::make_unique<MainFooter>();
    menuBar = std::make_unique<MainMenuBar> (processor);
    // Added back to front: the background lies lowest, the menu bar above the rest.
    for (juce::Component* child :
         std::initializer_list<juce::Component*> { background.get(), menuBarBackground.get(), midiSelector.get(),
                                                   viewport.get(), footer.get(), menuBar.get() })
        mainRescaleComp->addAndMakeVisible (*child);

    resizer = std::make_unique<ScreenCornerResizer> (*this, constrainer);

    // Popup menus look for the scaled content by this id.
    mainRescaleComp->setComponentID (scaledContentId);
    mainRescaleComp->setTransform (juce::AffineTransform::scale (uiScale));

    midiSelector->addListener (this);
    menuBar->addListener (this);
    footer->addListener (this);
}

// The binding lends raw pointers to objects the processor owns, so the panels must go before the
// processor does.
LaneBinding TidewellAudioProcessorEditor::bindingForLane (int laneIndex)
{
    auto& lane = processor.lanes[(size_t) laneIndex];
    LaneBinding binding;
    binding.laneIndex = laneIndex;
    binding.curve = lane.curve.get();
    binding.curveStepFlags = &lane.curveEngine->getStepFlags();
    binding.stepValues = lane.stepValues;
    binding.outputHistory = processor.outputHistory[(size_t) laneIndex].get();
    binding.midiOutput = processor.midiOutput.get();
    return binding;
}

void TidewellAudioProcessorEditor::createLanePanels()
{
    lanesContainer = std::make_unique<juce::Component>();

    // All four panels exist whatever the count shown: they stack at 0, 185, 370 and 555 in a
    // container 740 high, and a smaller count only shortens the viewport onto it.
    for (int i = 0; i < numLanes; ++i)
    {
        const auto binding = bindingForLane (i);
        auto panel = std::make_unique<SequencePanel> (binding);
        panel->createCurvesPanel (*binding.curve);
        panel->setSegmentFlags (binding.curveStepFlags);
        panel->setStepData (binding.stepValues);
        panel->addListener (this);
        panel->meter->setSource (binding.outputHistory);
        panel->setTopLeftPosition (0, EditorWindowGeometry::panelHeight * i);
        lanesContainer->addAndMakeVisible (*panel);
        sequencePanels[(size_t) i] = std::move (panel);
    }

    lanesContainer->setSize ((int) Geometry::designWidth, numLanes * Geometry::panelHeight);
    // False leaves ownership with lanesContainer; otherwise the viewport would delete the
    // container as well.
    viewport->setViewedComponent (lanesContainer.get(), false);
    viewport->setScrollBarsShown (true, false, false, false);
    viewport->setScrollBarThickness (12);
    viewport->setSize ((int) Geometry::designWidth, 3 * Geometry::panelHeight);
}

void TidewellAudioProcessorEditor::enterNormalMode()
{
    midiSelector->fillDeviceList (processor.midiOutput->getDeviceNames());
    topOffset = 0;
    // The count comes first because the fit depends on it. With a maximum of 1280 by 720 pixels,
    // four panels at a stored scale of 1 would need a height of 807, so the window opens 882 wide,
    // at a scale of about 0.893.
    numVisiblePanels = juce::jlimit (Geometry::minPanels, Geometry::maxPanels, processor.numVisiblePanels.load());
    // The window opens within the display; the stored scale stays as it is.
    uiScale = Geometry::fittingScale (loadUiScale(), limits, numVisiblePanels);
}

void TidewellAudioProcessorEditor::enterHostedMode()
{
    hostedMode = true;
    midiSelector->showHostedMode();
    menuBarBackground->setVisible (false);
    topOffset = Geometry::hostedTopOffset;
    uiScale = Geometry::hostedScale (processor.uiScaleParameter->getRangedValue());
    // Read once: a later change of this parameter does not reach an open window.
    extWindowMode = processor.extWindowParameter->getValue() > 0.5f;
    menuBar->resetScaleDisabled = true;

    footer->setViewControlsVisible (extWindowMode);
    if (extWindowMode)
    {
        numVisiblePanels = processor.numVisiblePanels.load();
    }
    else
    {
        menuBar->getMenuLabel().setText (juce::translate ("> MENU (TW4)"), juce::dontSendNotification);
        numVisiblePanels = 3;
    }
}

//==============================================================================
void TidewellAudioProcessorEditor::setNumVisiblePanels (int n)
{
    // Clamped before it is stored, so a loaded count of 7 becomes 4 in the processor too.
    n = juce::jlimit (Geometry::minPanels, Geometry::maxPanels, n);
    processor.numVisiblePanels.store (n);
    showPanels (n);
}

void TidewellAudioProcessorEditor::showPanels (int n)
{
    n = juce::jlimit (Geometry::minPanels, Geometry::maxPanels, n);
    numVisiblePanels = n;

    limits = Geometry::limitsForPanels (limits, n);
    constrainer.setMinimumSize (limits.minWidth, limits.minHeight);
    constrainer.setMaximumSize (limits.maxWidth, limits.maxHeight);
    constrainer.setFixedAspectRatio (Geometry::designWidth / Geometry::designHeight (n));

    // A window grown by a panel keeps within the display: its scale shrinks
    // to fit, and stays so when panels go again. Nothing is stored. The
    // hosting product sets its own scale.
    if (! hostedMode)
        uiScale = juce::jmin (uiScale, Geometry::fittingScale (uiScale, limits, n));

    // With three panels and no offset, a scale of 1.1 gives 1086 by 684 pixels, and resized then
    // settles uiScale at 1086 / 988, about 1.0992. In hosted mode at scale 1 the offset of 24
    // makes it 988 by 598.
    auto size = Geometry::windowSize (uiScale, n, topOffset);
    // The scale came from this width: converting it back may lose a pixel.
    if (getWidth() > 0 && (float) getWidth() / Geometry::designWidth == uiScale)
        size.x = getWidth();
    setSize (size.x, size.y);
}

void TidewellAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Palette::panelBackground));
}

void TidewellAudioProcessorEditor::resized()
{
    // Until createFrame has run there are no children to lay out, so a resize that early must end
    // here.
    if (mainRescaleComp == nullptr)
        return;

    // From -370 for one panel to 185 for four: how far the parts below the viewport move from
    // their three-panel place.
    const int moreRows = (numVisiblePanels - 3) * Geometry::panelHeight;

    mainRescaleComp->setBounds (0, 0, 992, 864);
    background->setBounds (0, -24, 988, 888);
    menuBarBackground->setBounds (0, 0, 988, 24);
    midiSelector->setBounds (0, 24, 988, 23);
    viewport->setBounds (0, 46, 988, 552);
    footer->setBounds (0, 600, 988, 22);
    menuBar->setBounds (0, 0, 988, 24);

    if (hostedMode)
    {
        viewport->setTopLeftPosition (0, 46 - topOffset);
        midiSelector->setTopLeftPosition (0, 24 - topOffset);
        // The bottom must be read while the viewport still has its height of 552, which gives 574.
        // The height for the actual count is set further down; read after that, the extra rows
        // would count twice, since the footer also moves by moreRows.
        footer->setBounds (0, viewport->getBottom(), 988, 23);
    }

    if (getWidth() > 0)
    {
        // The width alone decides the scale: 741 pixels give 0.75.
        uiScale = (float) getWidth() / Geometry::designWidth;
        mainRescaleComp->setTransform (juce::AffineTransform::scale (uiScale));
    }

    viewport->setSize (viewport->getWidth(), Geometry::panelHeight * numVisiblePanels);
    mainRescaleComp->setBounds (0, 0, 988, (int) Geometry::designHeight (numVisiblePanels));
    resizer->setBounds (976, 610 + moreRows, 12, 12);
    footer->setTopLeftPosition (footer->getX(), footer->getY() + moreRows);

    // An overlay covers the whole window, however many panels a state load
    // or the host has brought since it opened.
    if (overlay != nullptr)
        overlay->setBounds (mainRescaleComp->getLocalBounds());
}

// The constructor registers the window as mouse listener of the resizer and its children, so their
// events arrive here beside the window's own. A drag has already passed through resized by now,
// and uiScale holds the scale of the final width.
void TidewellAudioProcessorEditor::mouseUp (const juce::MouseEvent& e)
{
    // Only the corner resizer's drag stores the scale; a host resize does not.
    if (e.eventComponent == resizer.get() || resizer->isParentOf (e.eventComponent))
        saveUiScale (uiScale);
}
