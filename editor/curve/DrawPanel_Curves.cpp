#include "curve/DrawPanel_Curves.h"

#include "ComponentMessages.h"

#include <optional>

DrawPanel_Curves::DrawPanel_Curves (CoreAudio::BezierCurveWavetable* laneCurve) : curve (laneCurve)
{
    setSize (600, 400);

    grid = std::make_unique<UISequencerStepGrid>();
    grid->setGeometry (8, stepWidth, drawHeight);
    addAndMakeVisible (*grid);

    indicator = std::make_unique<UISequencerStepIndicator2>();
    indicator->setBounds (8, 135, grid->getWidth(), 2);
    indicator->setOpaque (false);
    addAndMakeVisible (*indicator);

    editor = std::make_unique<WaveformEditor> (curve);
    editor->addListener (this);
    addAndMakeVisible (*editor);
    editor->setVerticalGridLines (grid->getVerticalLinePositions());
    editor->setHorizontalGridLines (grid->getHorizontalLinePositions());
    editor->setSnapGridV (false);
    editor->setSnapGridH (false);
    editor->setLineThickness (0.5f);
    editor->setFillEnabled();

    // Presses anywhere in the view reach the strip handlers: the panel's own
    // directly, its children's (the editor's points and handles included)
    // through these listeners. The panel does not listen to itself, which
    // would deliver each of its own events twice.
    editor->addMouseListener (this, true);
    grid->addMouseListener (this, false);
    indicator->addMouseListener (this, false);
}

DrawPanel_Curves::~DrawPanel_Curves()
{
    editor->removeMouseListener (this);
    grid->removeMouseListener (this);
    indicator->removeMouseListener (this);
}

void DrawPanel_Curves::componentMessage (juce::Component*, int, juce::String message)
{
    if (message == ComponentMessages::segmentLayoutChanged)
        grid->setSegmentSpans (editor->getSegmentSpans());
}

void DrawPanel_Curves::setSegmentFlags (StepFlags* flags)
{
    segmentFlags = flags;
    grid->setStepFlags (nullptr);
    readFlags();
    grid->setStepFlags (&segmentEnabled);
    grid->repaint();
}

void DrawPanel_Curves::readFlags()
{
    segmentEnabled.assign ((size_t) UISequencerStepGrid::maxSteps, true);
    if (segmentFlags == nullptr)
        return;

    const auto count = std::min (segmentEnabled.size(), segmentFlags->size());
    for (size_t i = 0; i < count; ++i)
        segmentEnabled[i] = (*segmentFlags)[i].load();
}

void DrawPanel_Curves::refresh()
{
    editor->layoutFromCurve();
    setSegmentCount (editor->getNumSegments());
    readFlags();
    grid->repaint();
}

void DrawPanel_Curves::fitSize (int minWidth)
{
    setSize (std::max (editor->getWidth(), minWidth), editor->getHeight() + stripHeight);
}

void DrawPanel_Curves::setSegmentCount (int n)
{
    editor->setNumSegments (n);
    grid->setGeometry (editor->getNumSegments(), stepWidth, drawHeight);
    grid->setSegmentSpans (editor->getSegmentSpans());
    fitSize (minimumWidth);
    indicator->setStepWidth (stepWidth);
    indicator->setSize (grid->getWidth(), 2);
}

void DrawPanel_Curves::setHZoom (int level)
{
    editor->setHZoomLevel (level);
    grid->setHZoom (level);
    indicator->setZoomLevel (level);
    indicator->setSize (grid->getWidth(), 2);
    fitSize (0); // zooming out may leave the panel narrower than its viewport
}

void DrawPanel_Curves::setVZoom (int level)
{
    editor->setVZoomLevel (level);
    grid->setVZoom (level);
    fitSize (0);
}

void DrawPanel_Curves::mouseDown (const juce::MouseEvent& e)
{
    if (! isInStrip (e))
        return;

    const int c = editor->getColumnAt (e.getEventRelativeTo (editor.get()).position.x);
    pressedStripColumn = c >= 0 && c < editor->getNumSegments() ? c : -1;
    pressedReplacement = replacementCount();
}

int DrawPanel_Curves::replacementCount() const
{
    if (curve == nullptr)
        return -1;

    const juce::ScopedLock whileNoOneLoads (curve->getPointsLock());
    return curve->getReplacementCount();
}

void DrawPanel_Curves::mouseUp (const juce::MouseEvent& e)
{
    const int c = pressedStripColumn;
    pressedStripColumn = -1;

    if (! isInStrip (e) || c < 0 || segmentFlags == nullptr || (size_t) c >= segmentFlags->size())
        return;

    // A load writes the flags too, under the curve's lock: held from the
    // check to the switch, no load falls between them.
    std::optional<juce::ScopedLock> noLoadMeanwhile;
    if (curve != nullptr)
        noLoadMeanwhile.emplace (curve->getPointsLock());
    if (replacementCount() != pressedReplacement)
        return;

    // Otherwise only this thread writes the flags, so the plain read is the
    // value the exchange replaces; the audio thread sees the old or the new flag.
    auto& flag = (*segmentFlags)[(size_t) c];
    const bool wasOn = flag.load (std::memory_order_relaxed);
    flag.exchange (! wasOn);
    segmentEnabled[(size_t) c] = ! wasOn;
    grid->repaint();
}
