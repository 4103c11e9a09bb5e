/*
 * Lets the user pick one segment shape from a row of icons and manages the user slots among them.
 * Notifications from an icon are matched to its index by pointer: a value change sets
 * selectedIndex, which the getters read, and a deletion removes the stored preset. Storing reads
 * the slots again, fills the first icon without a shape and saves it. Storing and deleting both
 * finish by telling the listeners that the user presets need an update.
 */
#include "curve/BezierPresetPanel.h"

#include "ComponentMessages.h"
#include "Palette.h"
#include "SegmentPresetFile.h"

BezierPresetPanel::BezierPresetPanel() : ComponentParamSender (static_cast<juce::Component&> (*this))
{
    setSize (600, 400);

    for (int i = 0; i < iconCount; ++i)
    {
        auto icon = std::make_unique<SegmentPointsIcon>();
        if (i < firstUserSlot)
            icon->loadBuiltInShape (i);
        else
            icon->loadUserSlot (i);

        // Icon 0 covers x 3 to 18, which leaves two clear pixels to the separators that paint
        // draws at 0 and 21.
        icon->setBounds (i * iconPitch + 3, 0, 16, 15);
        icon->addListener (this);
        addAndMakeVisible (*icon);
        icons.push_back (std::move (icon));
    }
}

SegmentShape BezierPresetPanel::getSelectedPoints() const
{
    if (selectedIndex < 0)
        return {};
    return icons[(size_t) selectedIndex]->getPoints();
}

bool BezierPresetPanel::hasSelection() const
{
    // An empty or one-point user slot can be selected, but holds no shape to apply.
    return selectedIndex >= 0 && icons[(size_t) selectedIndex]->hasShape();
}

void BezierPresetPanel::clearSelection()
{
    for (auto& icon : icons)
        icon->deselect();
    selectedIndex = -1;
}

void BezierPresetPanel::storeInFirstFreeUserSlot (SegmentShape shape)
{
    if (shape.size() < 2 || (int) shape.size() > ModuleParams::BezierCurveParameter::smallShapeCapacity)
        return;

    reloadUserPresets();

    for (int i = 0; i < iconCount; ++i)
    {
        auto& icon = *icons[(size_t) i];
        if (icon.hasShape())
            continue;

        // Moving the shape inside the loop works because the return below ends it at the first
        // free slot.
        icon.setPoints (std::move (shape));
        icon.saveToUserSlot (i);
        sendMessage (ComponentMessages::commandValue, ComponentMessages::userPresetsNeedUpdate);
        return;
    }
}

void BezierPresetPanel::reloadUserPresets()
{
    for (int i = firstUserSlot; i < iconCount; ++i)
        icons[(size_t) i]->loadUserSlot (i);
}

int BezierPresetPanel::indexOf (juce::Component* source) const
{
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i].get() == source)
            return (int) i;
    return -1;
}

void BezierPresetPanel::componentParamChanged (juce::Component* source, int, float value)
{
    const int index = indexOf (source);
    if (index < 0)
        return;

    // Any value but 1 clears the selection, whichever icon was selected before.
    selectedIndex = value == 1.0f ? index : -1;
    for (int i = 0; i < iconCount; ++i)
        if (i != index)
            icons[(size_t) i]->deselect();
}

void BezierPresetPanel::componentMessage (juce::Component* source, int, juce::String message)
{
    const int index = indexOf (source);
    // This test rejects an unknown source (-1) together with the built-in icons.
    if (index < firstUserSlot || message != ComponentMessages::deleted)
        return;

    deleteSegmentPreset (index);
    sendMessage (ComponentMessages::commandValue, ComponentMessages::userPresetsNeedUpdate);
}

void BezierPresetPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Palette::controlBody));
    // One line more than there are icons closes the row, the last at 20 * 21 = 420.
    for (int i = 0; i <= iconCount; ++i)
        g.fillRect (i * iconPitch, 0, 1, 14);
}
