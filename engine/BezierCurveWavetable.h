#pragma once

#include "BezierCurveParameter.h"
#include "CubicBezier.h"
#include "CurveTable.h"

namespace CoreAudio
{
/** A lane curve together with the table of 32768 values it is rendered into,
    256 per step column. The curve voice plays the table on the audio thread
    while the editor or a state load re-renders it, so the renderer writes
    each value with one atomic store and never allocates.

    Threads: the points and the rendering on the message thread (the state
    load included); the audio thread reads only the table. */
class BezierCurveWavetable : public ModuleParams::BezierCurveParameter
{
public:
    BezierCurveWavetable();
    ~BezierCurveWavetable() override;

    CurveTableValue* getTable() noexcept { return table.get(); }
    const CurveTableValue* getTable() const noexcept { return table.get(); }

    /** The curve's polynomial, CoreAudio::cubicBezier, under the table's name. */
    static float cubicBezier (float t, float p0, float p1, float p2, float p3) noexcept
    {
        return CoreAudio::cubicBezier (t, p0, p1, p2, p3);
    }

    /** Renders the pieces from point firstPoint to point lastPoint. The range
        is limited to the curve's points; an empty range renders nothing. */
    void renderSegments (int firstPoint, int lastPoint) noexcept;

    /** Renders every piece of the curve. */
    void renderAll() noexcept;

    const int tableSize = curveTableSize;
    std::unique_ptr<CurveTableValue[]> table;

private:
    JUCE_DECLARE_NON_COPYABLE (BezierCurveWavetable)
};
} // namespace CoreAudio
