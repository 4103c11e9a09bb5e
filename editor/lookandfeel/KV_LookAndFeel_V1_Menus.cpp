#include "KV_LookAndFeel_V1.h"

#include "Palette.h"

//==============================================================================
// Combo boxes

void KV_LookAndFeel_V1::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                      int buttonW, int buttonH, juce::ComboBox& box)
{
    const auto background = box.findColour (juce::ComboBox::backgroundColourId);
    const auto arrow = box.findColour (juce::ComboBox::arrowColourId);
    const float w = (float) width, h = (float) height;

    g.setColour (background);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);

    // An editable box is marked by a thin crescent just left of the arrow: a
    // faint circle mostly covered by one in the background colour.
    if (box.isTextEditable())
    {
        g.setColour (arrow.withAlpha (0.25f));
        g.fillEllipse (w - 2.0f * h, 0.0f, h, h);
        g.setColour (background);
        g.fillEllipse (w - 2.0f * h - 1.0f, 0.0f, h, h);
    }

    if (box.isEnabled())
    {
        const float bx = (float) buttonX, by = (float) buttonY, bw = (float) buttonW, bh = (float) buttonH;
        juce::Path triangle;
        triangle.addTriangle (bx + 0.25f * bw, by + 0.25f * bh, bx + 0.75f * bw, by + 0.25f * bh, bx + 0.5f * bw,
                              by + 0.75f * bh);
        g.setColour (arrow);
        g.fillPath (triangle);
    }
}

juce::Font KV_LookAndFeel_V1::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (fontHeight);
}

void KV_LookAndFeel_V1::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The arrow area is the square at the right end of the box.
    label.setBounds (0, 0, box.getWidth() - box.getHeight(), box.getHeight());
    label.setFont (getComboBoxFont (box));
}

//==============================================================================
// Text fields

void KV_LookAndFeel_V1::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    const auto area = editor.getLocalBounds().toFloat();
    g.setColour (findColour (juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (area, 6.0f);
    g.setColour (findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (area, 6.0f);

    // Every field types in white with an accent selection, whatever its owner
    // set; setColour repaints only when a colour really changes.
    for (const auto id : { juce::TextEditor::textColourId, juce::TextEditor::highlightColourId,
                           juce::TextEditor::highlightedTextColourId })
        editor.setColour (id, findColour (id));
}

void KV_LookAndFeel_V1::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
    // No outline, no focus outline, no shadow.
}

//==============================================================================
// Popup menus

void KV_LookAndFeel_V1::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (0xbe000000));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 6.0f);
    g.setColour (findColour (juce::PopupMenu::backgroundColourId));
    g.fillRoundedRectangle (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f, 5.0f);
}

void KV_LookAndFeel_V1::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable*, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // An engraved line: a dark row over a light one.
        auto r = area.reduced (5, 0);
        r.removeFromTop (r.getHeight() / 2 - 1);
        g.setColour (juce::Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));
        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    auto r = area.reduced (3, 1);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else if (isTicked)
    {
        g.setColour (juce::Colour (Palette::accent));
    }
    else
    {
        g.setColour (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId));
    }

    if (! isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont().withHeight (fontHeight);
    g.setFont (font);

    // The icon column stays empty: a ticked item shows only by its colour.
    r.removeFromLeft ((r.getHeight() * 5) / 4);

    if (hasSubMenu)
    {
        const float arrowH = 0.6f * getPopupMenuFont().getAscent();
        const float x = (float) r.removeFromRight ((int) arrowH).getX();
        const float y = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.addTriangle (x, y - arrowH * 0.5f, x, y + arrowH * 0.5f, x + arrowH * 0.6f, y);
        g.fillPath (arrow);
    }

    r.removeFromRight (3);
    g.drawFittedText (text.toUpperCase(), r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (font.getHeight() * 0.75f).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void KV_LookAndFeel_V1::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont().withHeight (fontHeight));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    g.drawFittedText (sectionName, area.getX() + 6, area.getY() + 6, area.getWidth() - 2, (int) fontHeight + 2,
                      juce::Justification::bottomLeft, 1);
}

juce::Font KV_LookAndFeel_V1::getPopupMenuFont()
{
    return juce::Font (fontHeight);
}

void KV_LookAndFeel_V1::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                   int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();

    if (standardMenuItemHeight > 0 && (float) standardMenuItemHeight < font.getHeight())
        font.setHeight ((float) standardMenuItemHeight);

    // Measured in the item's own case, although it is drawn in upper case.
    idealHeight = 12;
    idealWidth = font.getStringWidth (text) + 24;
}

juce::Component* KV_LookAndFeel_V1::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    if (auto* parent = options.getParentComponent())
        return parent;

    // Inside the editor, the target's top-level component is the host's window
    // content; its first child is the editor, which holds the scaled content.
    if (auto* target = options.getTargetComponent())
    {
        auto* topLevel = target->getTopLevelComponent();

        if (topLevel->getNumChildComponents() == 0)
            return nullptr;

        auto* editor = topLevel->getChildComponent (0);

        for (auto* child : editor->getChildren())
            if (child->getComponentID() == menuParentComponentId)
                return child;
    }

    return nullptr;
}

void KV_LookAndFeel_V1::preparePopupMenuWindow (juce::Component& menuWindow)
{
    // Without a compositing window manager the framework makes every menu
    // opaque and fills it white first, which shows at the rounded corners. A
    // menu inside the editor is a child component, drawn over the editor with
    // no window of its own, so its corners can show what lies behind it.
    if (menuWindow.getParentComponent() != nullptr)
        menuWindow.setOpaque (false);
}

//==============================================================================
// Scroll bars

bool KV_LookAndFeel_V1::areScrollbarButtonsVisible()
{
    return false;
}

void KV_LookAndFeel_V1::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar& bar, int width, int height,
                                             int buttonDirection, bool, bool, bool isButtonDown)
{
    // Never reached while the buttons are hidden; kept as the V2 arrow without
    // its outline in case a bar shows them.
    // Corners of the arrow for up, right, down and left, as fractions of the
    // button's width and height.
    static constexpr float corners[4][6] = {
        { 0.5f, 0.2f, 0.1f, 0.7f, 0.9f, 0.7f },
        { 0.8f, 0.5f, 0.3f, 0.1f, 0.3f, 0.9f },
        { 0.5f, 0.8f, 0.1f, 0.3f, 0.9f, 0.3f },
        { 0.2f, 0.5f, 0.7f, 0.1f, 0.7f, 0.9f },
    };
    if (buttonDirection < 0 || buttonDirection > 3)
        return;

    const auto& c = corners[buttonDirection];
    const float w = (float) width, h = (float) height;
    juce::Path arrow;
    arrow.addTriangle (w * c[0], h * c[1], w * c[2], h * c[3], w * c[4], h * c[5]);

    const auto thumb = bar.findColour (juce::ScrollBar::thumbColourId);
    g.setColour (isButtonDown ? thumb.contrasting (0.2f) : thumb);
    g.fillPath (arrow);
}

void KV_LookAndFeel_V1::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    const int inset = juce::jmin (width, height) >= 16 ? 1 : 0;
    const int thumbInset = inset + 1;

    const auto track = juce::Rectangle<int> (x, y, width, height).reduced (inset).toFloat();
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x + thumbInset, thumbStartPosition + thumbInset,
                                                                   width - 2 * thumbInset, thumbSize - 2 * thumbInset)
                                           : juce::Rectangle<int> (thumbStartPosition + thumbInset, y + thumbInset,
                                                                   thumbSize - 2 * thumbInset, height - 2 * thumbInset);

    auto halfThickness = [isScrollbarVertical] (juce::Rectangle<float> r)
    { return (isScrollbarVertical ? r.getWidth() : r.getHeight()) * 0.5f; };

    g.setColour (bar.findColour (juce::ScrollBar::backgroundColourId));
    g.fillRoundedRectangle (track, halfThickness (track));

    if (thumbSize <= 0)
        return;

    const auto thumbColour = bar.findColour (juce::ScrollBar::thumbColourId);
    const auto thumbArea = thumb.toFloat();
    g.setColour (thumbColour);
    g.fillRoundedRectangle (thumbArea, halfThickness (thumbArea));

    // A second pass over the right (or lower) half makes a translucent thumb
    // denser there; an opaque one looks the same.
    juce::Graphics::ScopedSaveState keepClip (g);
    g.reduceClipRegion (isScrollbarVertical ? juce::Rectangle<int> (x + width / 2, y, width, height)
                                            : juce::Rectangle<int> (x, y + height / 2, width, height));
    g.fillRoundedRectangle (thumbArea, halfThickness (thumbArea));
}
