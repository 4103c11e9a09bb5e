/*
 * Loads, stores and draws one segment shape as a thumbnail and turns mouse actions into selection
 * or deletion. The shape lives in a fixed-capacity parameter object that loading, pasting and
 * clearing all write to, and painting rebuilds its path from that object each time. Clicks and the
 * delete menu change the flags or points and then notify the listeners, while loading and
 * deselecting from outside send nothing.
 */
#include "curve/SegmentPointsIcon.h"

#include "ComponentMessages.h"
#include "Palette.h"
#include "SegmentPresetFile.h"
#include "curve/FactorySegmentPresets.h"

#include <algorithm>

namespace
{
// Shape units to icon pixels: x 0..64 onto 0.5..15.5, y 0..128 onto 0.5..13.5.
constexpr float pixelsPerUnitX = 15.0f / 64.0f;
constexpr float pixelsPerUnitY = 13.0f / 128.0f;

// The middle of a shape, (32, 64), lands on (8, 7).
juce::Point<float> toIcon (int x, int y)
{
    return { (float) x * pixelsPerUnitX + 0.5f, (float) y * pixelsPerUnitY + 0.5f };
}
} // namespace

SegmentPointsIcon::SegmentPointsIcon() : ComponentParamSender (static_cast<juce::Component&> (*this))
{
    setSize (16, 16);
}

void SegmentPointsIcon::loadBuiltInShape (int n)
{
    if (n < 0 || n >= numFactorySegmentPresets)
        return;

    // Nothing in this class clears builtIn again, so an icon that has once loaded a built-in shape
    // no longer offers the delete menu.
    const auto& preset = factorySegmentPresets[(size_t) n];
    shape.setNumPoints (preset.numPoints);
    for (int i = 0; i < preset.numPoints; ++i)
        shape.parsePoint (preset.points[(size_t) i], i);

    builtIn = true;
    repaint();
}

void SegmentPointsIcon::loadUserSlot (int slotNumber)
{
    loadSegmentPreset (shape, slotNumber);
    repaint();
}

void SegmentPointsIcon::saveToUserSlot (int slotNumber) const
{
    saveSegmentPreset (shape, slotNumber);
}

SegmentShape SegmentPointsIcon::getPoints() const
{
    const int count = shape.getNumUsablePoints();
    return SegmentShape (shape.points.get(), shape.points.get() + count);
}

void SegmentPointsIcon::setPoints (SegmentShape records)
{
    // Records beyond the capacity are dropped from the end, so a longer shape loses its rightmost
    // points.
    const int count = std::min ((int) records.size(), shape.capacity);
    std::copy_n (records.begin(), count, shape.points.get());
    shape.setNumPoints (count);
    repaint();
}

bool SegmentPointsIcon::hasShape() const noexcept
{
    return shape.getNumUsablePoints() > 1;
}

void SegmentPointsIcon::clearPoints()
{
    // Does not repaint; the caller has to, as handleDeleteMenuResult does.
    shape.setNumPoints (0);
}

void SegmentPointsIcon::deselect()
{
    // Sends no change, unlike mouseUp, so an owner can clear a selection without being called
    // back.
    if (! selected)
        return;

    selected = false;
    repaint();
}

void SegmentPointsIcon::handleDeleteMenuResult (int itemId)
{
    if (itemId != deleteItemId)
        return;

    // The points go before either notification, so a listener that asks hasShape() gets false. A
    // dismissed menu returns 0 and has already left above.
    clearPoints();
    repaint();
    sendParamChanged (0, 0.0f);
    hover = false;
    selected = false;
    sendMessage (ComponentMessages::commandValue, ComponentMessages::deleted);
}

void SegmentPointsIcon::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void SegmentPointsIcon::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

bool SegmentPointsIcon::offersDeleteMenu (const juce::MouseEvent& e) const
{
    return e.mods.isRightButtonDown() && ! builtIn && hasShape();
}

void SegmentPointsIcon::mouseDown (const juce::MouseEvent& e)
{
    if (! offersDeleteMenu (e))
        return;

    juce::PopupMenu menu;
    menu.addItem (deleteItemId, juce::translate ("DELETE"));

    // The menu runs a modal loop: the host may close the window meanwhile.
    juce::Component::SafePointer<SegmentPointsIcon> self (this);
    const int result = menu.showAt (this);
    if (self != nullptr)
        handleDeleteMenuResult (result);
}

void SegmentPointsIcon::mouseUp (const juce::MouseEvent&)
{
    // The flag flips before the change is sent, so isSelected() agrees with the value listeners
    // receive.
    selected = ! selected;
    repaint();
    sendParamChanged (0, selected ? 1.0f : 0.0f);
}

juce::Colour SegmentPointsIcon::strokeColour() const
{
    // Selection wins over hover; otherwise the white line is opaque under the mouse and half
    // transparent elsewhere.
    if (selected)
        return juce::Colour (Palette::accent);
    return juce::Colour (hover ? 0xffffffffu : 0x7fffffffu);
}

juce::Path SegmentPointsIcon::thumbnailPath() const
{
    juce::Path path;
    const int count = shape.getNumUsablePoints();
    // An empty path makes paint draw nothing, so an empty slot stays blank.
    if (count < 2)
        return path;

    const auto* p = shape.points.get();
    path.startNewSubPath (toIcon (p[0].x, p[0].y));
    for (int i = 0; i + 1 < count; ++i)
    {
        const auto& from = p[i];
        const auto& to = p[i + 1];
        // Control points never reach beyond the piece's own end points.
        path.cubicTo (toIcon (std::min (from.outHandleX, to.x), from.outHandleY),
                      toIcon (std::max (to.inHandleX, from.x), to.inHandleY), toIcon (to.x, to.y));
    }
    return path;
}

void SegmentPointsIcon::paint (juce::Graphics& g)
{
    const auto path = thumbnailPath();
    if (path.isEmpty())
        return;

    g.setColour (strokeColour());
    g.strokePath (path, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
