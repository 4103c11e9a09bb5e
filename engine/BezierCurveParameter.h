#pragma once

#include "CurvePoint.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace ModuleParams
{
/** A chain of cubic Bezier pieces: point i and point i + 1 bound one piece.

    Comes in two sizes: a lane curve (3200 points in a drawing area of
    8192 x 128, 64 units per step column) and a small shape (25 points, no
    drawing area) for single segment shapes such as presets and icons.

    Each point is stored as text of zero-padded four-digit fields, and the
    whole curve as a "BezierCurvePreset" XML element. The curve editor writes
    the points and both counts directly, so every reader of them here limits
    the counts to what the array holds. */
class BezierCurveParameter
{
public:
    enum class Size
    {
        laneCurve,
        smallShape
    };

    static constexpr int laneCurveCapacity = 3200;
    static constexpr int smallShapeCapacity = 25;
    static constexpr int laneDrawAreaWidth = 8192;
    static constexpr int laneDrawAreaHeight = 128;
    /** A curve never has more segments than a lane has step columns. */
    static constexpr int maxNumSegments = 128;
    /** Largest value a four-digit point-string field can carry. */
    static constexpr int maxFieldValue = 9999;

    explicit BezierCurveParameter (Size size = Size::laneCurve);
    virtual ~BezierCurveParameter();

    int getNumPoints() const noexcept { return numPoints; }
    void setNumPoints (int newNumPoints) noexcept { numPoints = newNumPoints; }
    int getNumSegments() const noexcept { return numSegments; }
    void setNumSegments (int newNumSegments) noexcept { numSegments = newNumSegments; }

    /** numPoints limited to what the point array holds. */
    int getNumUsablePoints() const noexcept;

    /** n as decimal text, zero-padded on the left to four digits; a number
        of five or more digits keeps all of them. */
    static juce::String padToFourDigits (int n);

    /** The text that marks an empty point slot. */
    static const char* const invalidPointText;

    /** Point `index` as seven four-digit fields (x, y, incoming handle,
        outgoing handle, segment), or the invalid marker for an empty slot.
        Every field is limited to 0..9999 so that the text always splits back
        into the same fields; an index outside the array gives the marker. */
    juce::String pointToString (int index) const;

    /** Sets point `index` from a point string of 28 characters, or of 24
        without the segment (which then becomes 0). The invalid marker, the
        empty text and "0" empty the slot and keep its segment. An index
        outside the array is ignored. */
    void parsePoint (const juce::String& text, int index);

    /** Takes the other curve's points (as many as both arrays hold) and both
        counts; the drawing area stays. */
    void copyPointsFrom (const BezierCurveParameter& other) noexcept;

    /** Appends a "BezierCurvePreset" child describing the curve. */
    void writeToXml (juce::XmlElement& parent) const;

    /** Replaces the curve with the parent's "BezierCurvePreset" child and
        returns true. Without such a child, or with another version than
        "1.0", the curve is left as it was and the result is false. The
        drawing area is never read. Reading does not render. */
    bool readFromXml (const juce::XmlElement& parent);

    std::unique_ptr<CurvePoint[]> points;
    const int capacity;
    int numPoints = 0;
    int numSegments = 0;
    int drawAreaWidth;
    int drawAreaHeight;

private:
    bool isIndexInArray (int index) const noexcept { return index >= 0 && index < capacity; }
    void clearAllPoints() noexcept;
    void readCounts (const juce::XmlElement* settings);
    void readPoints (const juce::XmlElement* pointList);

    JUCE_DECLARE_NON_COPYABLE (BezierCurveParameter)
};
} // namespace ModuleParams
