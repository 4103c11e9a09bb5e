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

    Threads: the window edits the points and renders them on the message
    thread while a host may save or load the state on a thread of its own.
    Those threads read and write the points and counts, and render, only while
    they hold the points lock; the audio thread never takes it and reads only
    the table. */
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

    /** Renders every piece over the table of the default curve, so that
        the columns no piece covers play what a new lane plays there. */
    void renderOverDefaultCurve() noexcept;

    /** Held by every thread but the audio thread while it reads or writes the
        points and counts or renders them. Recursive. */
    juce::CriticalSection& getPointsLock() const noexcept { return pointsLock; }

    /** Copies the points and counts into `copy` under the points lock, so
        that a save never holds half of an edit or a load. Any thread but the
        audio thread. */
    void copyPointsInto (ModuleParams::BezierCurveParameter& copy) const;

    /** Puts the prepared curve in place, points, counts and table, under the
        points lock, and counts the replacement. For state and preset loads;
        allocates nothing. Any thread but the audio thread. */
    void replaceWith (const BezierCurveWavetable& prepared) noexcept;

    /** How many times replaceWith has put another curve in place. An editor
        compares it, under the points lock, with the count it laid its view
        out at, so that it never writes an older curve over a loaded one. */
    int getReplacementCount() const noexcept { return replacements; }

    const int tableSize = curveTableSize;
    std::unique_ptr<CurveTableValue[]> table;

private:
    mutable juce::CriticalSection pointsLock;
    int replacements = 0; // under pointsLock

    JUCE_DECLARE_NON_COPYABLE (BezierCurveWavetable)
};
} // namespace CoreAudio
