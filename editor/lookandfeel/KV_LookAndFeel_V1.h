#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of the whole editor: a dark palette with one light-blue accent, flat
// rounded controls and one embedded monospaced typeface for every text.
//
// Fonts are resolved through the framework's *default* look and feel, so the
// editor must also install this as the default (juce::Desktop::
// setDefaultLookAndFeel) for its typeface to reach every label, box and menu.
// Methods not overridden here behave as in juce::LookAndFeel_V2, with these
// colours and typefaces.
class KV_LookAndFeel_V1 : public juce::LookAndFeel_V2
{
public:
    KV_LookAndFeel_V1();
    ~KV_LookAndFeel_V1() override = default;

    // Height of button, combo-box, toggle and popup-menu texts, and the cap of
    // the text-button indents.
    const float fontHeight = 11.0f;

    // The value box of every slider. It shows its text only while the pointer
    // is over it (or over its slider, see drawRotarySlider) and ignores the
    // mouse wheel, which belongs to the slider.
    class SliderLabelComp : public juce::Label
    {
    public:
        SliderLabelComp();
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    };

    //==============================================================================
    // Typefaces: "078MKS" is the condensed display face, every other name the
    // monospaced face; the style never selects another face.
    static constexpr const char* displayFaceName = "078MKS";
    static constexpr const char* monoFaceName = "Bitstream_Mono";
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    //==============================================================================
    // Scroll bars
    bool areScrollbarButtonsVisible() override;
    void drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int width, int height, int buttonDirection,
                              bool isScrollbarVertical, bool isMouseOverButton, bool isButtonDown) override;
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;

    // Buttons and toggles
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isMouseOverButton, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;

    // Text fields
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    // Value bubbles
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    // Popup menus
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    void preparePopupMenuWindow (juce::Component& menuWindow) override;

    // Combo boxes
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // Labels
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // Sliders
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

    // Windows
    void drawResizableFrame (juce::Graphics&, int w, int h, const juce::BorderSize<int>&) override;

    //==============================================================================
    // The component ID of the editor's scaled content, inside which popup
    // menus open so that they scale with the window.
    static constexpr const char* menuParentComponentId = "mainRescaleComp";

private:
    void drawLargeKnob (juce::Graphics&, juce::Point<float> centre, float radius, float startAngle, float endAngle,
                        float valueStart, float valueEnd, float angle);
    void drawSmallKnob (juce::Graphics&, juce::Slider&, juce::Point<float> centre, float radius, float angle,
                        bool hover);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KV_LookAndFeel_V1)
};
