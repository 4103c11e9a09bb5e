/*
 * Builds a point with both handles, linked by raw pointers, and lets the owner remove the handle
 * that an end point lacks. The links survive a move of the record, because the components stay
 * where they are on the heap.
 */
#include "curve/CurvePointHandles.h"

CurvePointHandles::CurvePointHandles()
    : point (std::make_unique<CurveHandlePoint>()),
      inHandle (std::make_unique<CurveHandleControl> (CurveHandleControl::incoming)),
      outHandle (std::make_unique<CurveHandleControl> (CurveHandleControl::outgoing))
{
    point->setHandles (inHandle.get(), outHandle.get());
}

CurvePointHandles::~CurvePointHandles() = default;

void CurvePointHandles::dropInHandle()
{
    // Unlinking comes before the deletion so that the point never holds a dangling pointer; a
    // moved-from record has no point.
    if (point != nullptr)
        point->setHandles (nullptr, outHandle.get());
    inHandle.reset();
}

void CurvePointHandles::dropOutHandle()
{
    if (point != nullptr)
        point->setHandles (inHandle.get(), nullptr);
    outHandle.reset();
}

void CurvePointHandles::setHandlesVisible (bool shouldBeVisible)
{
    for (auto* handle : { inHandle.get(), outHandle.get() })
        if (handle != nullptr)
            handle->setVisible (shouldBeVisible);
}

bool CurvePointHandles::holds (const juce::Component* component) const noexcept
{
    // Without the null test, a null component would match a dropped handle.
    return component != nullptr &&
           (component == point.get() || component == inHandle.get() || component == outHandle.get());
}
