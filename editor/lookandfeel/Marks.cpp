#include "Marks.h"

#include <initializer_list>

namespace
{
using Points = std::initializer_list<juce::Point<float>>;

// One open polyline of a letter, stroked later with the word mark's pen.
void addPolyline (juce::Path& path, Points points, juce::Point<float> offset)
{
    bool first = true;
    for (auto p : points)
    {
        if (first)
            path.startNewSubPath (p + offset);
        else
            path.lineTo (p + offset);
        first = false;
    }
}

// The letters of the word mark on a grid 10 units high; each letter is
// 7 units wide, spaced so that the stroked word is exactly six times as wide
// as it is high.
constexpr float letterWidth = 7.0f;
constexpr float letterGap = 19.0f / 6.0f;
constexpr float capHeight = 10.0f;

void addLetter (juce::Path& path, char letter, float x)
{
    const juce::Point<float> at (x, 0.0f);
    switch (letter)
    {
    case 'K':
        addPolyline (path, { { 0, 0 }, { 0, 10 } }, at);
        addPolyline (path, { { 7, 0 }, { 0.5f, 5.5f } }, at);
        addPolyline (path, { { 2.5f, 4 }, { 7, 10 } }, at);
        break;
    case 'O':
        path.addRoundedRectangle (x, 0.0f, letterWidth, capHeight, 3.0f);
        break;
    case 'R':
        addPolyline (path, { { 0, 10 }, { 0, 0 }, { 5, 0 }, { 7, 2 }, { 7, 3.5f }, { 5, 5.5f }, { 0, 5.5f } }, at);
        addPolyline (path, { { 3.5f, 5.5f }, { 7, 10 } }, at);
        break;
    case 'V':
        addPolyline (path, { { 0, 0 }, { 3.5f, 10 }, { 7, 0 } }, at);
        break;
    case 'A':
        addPolyline (path, { { 0, 10 }, { 3.5f, 0 }, { 7, 10 } }, at);
        addPolyline (path, { { 1.6f, 6.5f }, { 5.4f, 6.5f } }, at);
        break;
    case 'L':
        addPolyline (path, { { 0, 0 }, { 0, 10 }, { 7, 10 } }, at);
        break;
    case 'E':
        addPolyline (path, { { 7, 0 }, { 0, 0 }, { 0, 10 }, { 7, 10 } }, at);
        addPolyline (path, { { 0, 5 }, { 5.5f, 5 } }, at);
        break;
    default:
        break;
    }
}

juce::Path chevron (bool pointsUp)
{
    // One stroke through three points, with round caps for the curved arm
    // ends; the pen's width and the points give 14 by 10.4 overall.
    constexpr float pen = 2.4f;
    juce::Path line;
    const float tipY = pointsUp ? 0.0f : 8.0f;
    const float armY = pointsUp ? 8.0f : 0.0f;
    line.startNewSubPath (0.0f, armY);
    line.lineTo (5.8f, tipY);
    line.lineTo (11.6f, armY);

    juce::Path outline;
    juce::PathStrokeType (pen, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outline, line);
    return outline;
}
} // namespace

namespace Marks
{
juce::Path makerWordMark()
{
    juce::Path letters;
    const char* word = "KORVALE";
    float x = 0.0f;
    for (const char* c = word; *c != 0; ++c)
    {
        addLetter (letters, *c, x);
        x += letterWidth + letterGap;
    }

    juce::Path outline;
    juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outline, letters);
    return outline;
}

juce::Path productEmblem()
{
    juce::Path emblem;
    emblem.setUsingNonZeroWinding (false);

    // The drop: a point at the top, a round belly below.
    juce::Path drop;
    drop.startNewSubPath (50.0f, 0.0f);
    drop.cubicTo (62.0f, 30.0f, 100.0f, 62.0f, 100.0f, 96.0f);
    drop.cubicTo (100.0f, 124.0f, 78.0f, 140.0f, 50.0f, 140.0f);
    drop.cubicTo (22.0f, 140.0f, 0.0f, 124.0f, 0.0f, 96.0f);
    drop.cubicTo (0.0f, 62.0f, 38.0f, 30.0f, 50.0f, 0.0f);
    drop.closeSubPath();
    emblem.addPath (drop);

    // Three waves cut out of the belly (even-odd filling leaves them open).
    juce::PathStrokeType wavePen (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    for (int i = 0; i < 3; ++i)
    {
        const float y = 80.0f + 18.0f * (float) i;
        const float inset = i == 0 ? 16.0f : 12.0f;
        juce::Path wave;
        wave.startNewSubPath (inset, y);
        wave.cubicTo (30.0f, y - 10.0f, 40.0f, y - 10.0f, 50.0f, y);
        wave.cubicTo (60.0f, y + 10.0f, 70.0f, y + 10.0f, 100.0f - inset, y);
        juce::Path stroked;
        wavePen.createStrokedPath (stroked, wave);
        emblem.addPath (stroked);
    }
    return emblem;
}

juce::Path chevronUp()
{
    return chevron (true);
}

juce::Path chevronDown()
{
    return chevron (false);
}
} // namespace Marks
