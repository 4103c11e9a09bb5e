#pragma once

#include "curve/CurveHandlePoint.h"

#include <memory>

/** One curve point of the editor: the point component and its two handle
    components, owned here. A segment's first point has no incoming handle,
    its last point no outgoing one. Moving the record moves the ownership; the
    components are deleted outgoing handle first, then incoming, then point.
    Message thread only. */
struct CurvePointHandles
{
    CurvePointHandles();
    CurvePointHandles (CurvePointHandles&&) noexcept = default;
    CurvePointHandles& operator= (CurvePointHandles&&) noexcept = default;
    ~CurvePointHandles();

    /** Deletes a handle and clears the point's link to it. */
    void dropInHandle();
    void dropOutHandle();

    /** Shows or hides both handles. */
    void setHandlesVisible (bool shouldBeVisible);

    /** True when the component is this record's point or one of its handles. */
    bool holds (const juce::Component* component) const noexcept;

    // Declared in this order so that they are destroyed outgoing, incoming, point.
    std::unique_ptr<CurveHandlePoint> point;
    std::unique_ptr<CurveHandleControl> inHandle;
    std::unique_ptr<CurveHandleControl> outHandle;

    // The outer handles a segment's end points were read with (curve units):
    // nothing shows or plays them, and they are written back unchanged, so
    // an edit elsewhere leaves the stored segment exactly as it was.
    juce::Point<int> outerInHandle, outerOutHandle;
};
