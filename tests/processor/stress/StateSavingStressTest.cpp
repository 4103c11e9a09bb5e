#include "../StateTestSupport.h"
#include "TemporaryHome.h"

#include "StateDocument.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace
{
// A lane curve whose every point carries the same mark in its y.
void markCurve (ModuleParams::BezierCurveParameter& curve, int mark)
{
    curve.setNumPoints (ModuleParams::BezierCurveParameter::laneCurveCapacity);
    curve.setNumSegments (ModuleParams::BezierCurveParameter::maxNumSegments);
    for (int i = 0; i < curve.getNumPoints(); ++i)
    {
        auto& p = curve.points[i];
        p = {};
        p.x = i * 2;
        p.y = mark;
        p.valid = true;
        p.segment = juce::jmin (127, i / 25);
    }
}

// The marks a saved lane curve holds: one of them when the save took a whole curve.
std::set<int> marksIn (const juce::XmlElement& document, int laneIndex)
{
    ModuleParams::BezierCurveParameter saved;
    if (auto* seq = document.getChildByName ("SEQ" + juce::String (laneIndex + 1)))
        saved.readFromXml (*seq);

    std::set<int> marks;
    for (int i = 0; i < saved.getNumUsablePoints(); ++i)
        marks.insert (saved.points[i].y);
    return marks;
}
} // namespace

// The window writes a curve's points back at a mouse release, under the
// curve's points lock, while the host saves the state on another thread: every
// save holds a whole curve, never part of two.
TEST (StateSavingStress, SavesNeverHoldAHalfWrittenCurve)
{
    TemporaryHome home;
    auto processor = createTestProcessor();
    auto& curve = *processor->lanes[2].curve;

    ModuleParams::BezierCurveParameter edits[2];
    markCurve (edits[0], 10);
    markCurve (edits[1], 90);
    curve.copyPointsFrom (edits[0]);

    std::atomic<bool> done { false };
    std::thread window (
        [&]
        {
            for (int i = 0; ! done.load(); ++i)
            {
                const juce::ScopedLock asTheWindowWrites (curve.getPointsLock());
                curve.copyPointsFrom (edits[i % 2]);
            }
        });

    int mixed = 0;
    for (int save = 0; save < 40; ++save)
        if (marksIn (*StateDocument::create (*processor), 2).size() != 1)
            ++mixed;

    done = true;
    window.join();
    EXPECT_EQ (mixed, 0);
}
