#include "BezierCurveParameter.h"

#include <algorithm>
#include <vector>

namespace ModuleParams
{
namespace
{
constexpr int fieldWidth = 4;
constexpr int numCoordinateFields = 6;
constexpr int shortPointTextLength = fieldWidth * numCoordinateFields; // without the segment
constexpr int fullPointTextLength = shortPointTextLength + fieldWidth;

const char* const presetTag = "BezierCurvePreset";
const char* const settingsTag = "Settings";
const char* const pointsTag = "Points";
const char* const versionAttribute = "Version";
const char* const currentVersion = "1.0";

bool isDecimalDigit (juce::juce_wchar c) noexcept
{
    return c >= '0' && c <= '9';
}

/** The number that the decimal digits at the start of the text spell, read
    from at most maxDigits characters: 0 when the text starts with anything
    else (a sign, a blank, a letter). Saturates at `limit`, so damaged text of
    any length can neither overflow nor exceed what the caller accepts. */
int readLeadingDigits (juce::String::CharPointerType text, int maxDigits, int limit) noexcept
{
    int value = 0;

    for (int i = 0; i < maxDigits && isDecimalDigit (*text); ++i, ++text)
    {
        const int digit = (int) (*text - '0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }

    return value;
}

/** Field `fieldIndex` of a point string: the characters from 4 * fieldIndex
    on, 0 where the text is too short to reach them. */
int readPointField (const juce::String& text, int fieldIndex) noexcept
{
    auto field = text.getCharPointer();

    for (int skip = 0; skip < fieldIndex * fieldWidth; ++skip, ++field)
        if (field.isEmpty())
            return 0;

    return readLeadingDigits (field, fieldWidth, BezierCurveParameter::maxFieldValue);
}

/** A stored count, limited to 0..maxCount; a missing element or attribute gives 0. */
int readCount (const juce::XmlElement* element, const char* attributeName, int maxCount)
{
    if (element == nullptr)
        return 0;

    const auto& text = element->getStringAttribute (attributeName);
    return readLeadingDigits (text.getCharPointer(), std::numeric_limits<int>::max(), maxCount);
}

/** Tags compare without regard to case, as stored documents may spell them
    differently; searching by hand keeps the framework from warning about it. */
const juce::XmlElement* findFirstChild (const juce::XmlElement* parent, const char* tag)
{
    if (parent != nullptr)
        for (auto* child : parent->getChildIterator())
            if (child->getTagName().equalsIgnoreCase (tag))
                return child;

    return nullptr;
}

/** Writes a field's four digits, as padToFourDigits spells a value of
    0..maxFieldValue, and returns the place after them. */
char* writeField (char* place, int value) noexcept
{
    value = juce::jlimit (0, BezierCurveParameter::maxFieldValue, value);

    for (int i = fieldWidth - 1; i >= 0; --i, value /= 10)
        place[i] = (char) ('0' + value % 10);

    return place + fieldWidth;
}

/** "P0" to "P3199", made once: building the name and finding it in the
    framework's pool of names would otherwise cost more than the point. */
const juce::Identifier& pointAttributeName (int index)
{
    static const auto names = []
    {
        std::vector<juce::Identifier> result;
        for (int i = 0; i < BezierCurveParameter::laneCurveCapacity; ++i)
            result.emplace_back ("P" + juce::String (i));
        return result;
    }();

    return names[(size_t) index];
}
} // namespace

const char* const BezierCurveParameter::invalidPointText = "-000-000-000-000-000-000";

BezierCurveParameter::BezierCurveParameter (Size size)
    : capacity (size == Size::laneCurve ? laneCurveCapacity : smallShapeCapacity),
      drawAreaWidth (size == Size::laneCurve ? laneDrawAreaWidth : 0),
      drawAreaHeight (size == Size::laneCurve ? laneDrawAreaHeight : 0)
{
    points = std::make_unique<CurvePoint[]> ((size_t) capacity);
}

BezierCurveParameter::~BezierCurveParameter() = default;

int BezierCurveParameter::getNumUsablePoints() const noexcept
{
    return juce::jlimit (0, capacity, numPoints);
}

juce::String BezierCurveParameter::padToFourDigits (int n)
{
    if (n <= 9)
        return "000" + juce::String (n);
    if (n < 100)
        return "00" + juce::String (n);
    if (n < 1000)
        return "0" + juce::String (n);
    return juce::String (n);
}

juce::String BezierCurveParameter::pointToString (int index) const
{
    if (! isIndexInArray (index) || ! points[index].valid)
        return invalidPointText;

    // Spelt in place: every state saved writes each lane's points this way.
    const auto& p = points[index];
    char text[fullPointTextLength];
    char* place = text;

    for (int value : { p.x, p.y, p.inHandleX, p.inHandleY, p.outHandleX, p.outHandleY, p.segment })
        place = writeField (place, value);

    return juce::String (text, (size_t) fullPointTextLength);
}

void BezierCurveParameter::parsePoint (const juce::String& text, int index)
{
    if (! isIndexInArray (index))
        return;

    auto& p = points[index];

    if (text.equalsIgnoreCase (invalidPointText) || text.isEmpty() || text == "0")
    {
        const int keptSegment = p.segment;
        p = CurvePoint();
        p.segment = keptSegment;
        return;
    }

    p.x = readPointField (text, 0);
    p.y = readPointField (text, 1);
    p.inHandleX = readPointField (text, 2);
    p.inHandleY = readPointField (text, 3);
    p.outHandleX = readPointField (text, 4);
    p.outHandleY = readPointField (text, 5);
    p.valid = true;
    p.segment = text.length() == fullPointTextLength ? readPointField (text, numCoordinateFields) : 0;
}

void BezierCurveParameter::writeToXml (juce::XmlElement& parent) const
{
    // The counts are written as they will read back, so a curve whose counts
    // were set out of range still stores a document that matches its points.
    const int numWritten = getNumUsablePoints();

    auto* preset = parent.createNewChildElement (presetTag);
    preset->setAttribute (versionAttribute, currentVersion);

    auto* settings = preset->createNewChildElement (settingsTag);
    settings->setAttribute ("NumSegments", juce::jlimit (0, maxNumSegments, numSegments));
    settings->setAttribute ("NumPoints", numWritten);
    settings->setAttribute ("DrawAreaWidth", drawAreaWidth);
    settings->setAttribute ("DrawAreaHeight", drawAreaHeight);

    auto* pointList = preset->createNewChildElement (pointsTag);
    for (int i = 0; i < numWritten; ++i)
        pointList->setAttribute (pointAttributeName (i), pointToString (i));
}

bool BezierCurveParameter::readFromXml (const juce::XmlElement& parent)
{
    const auto* preset = findFirstChild (&parent, presetTag);

    if (preset == nullptr || preset->getStringAttribute (versionAttribute) != currentVersion)
        return false;

    clearAllPoints();
    readCounts (findFirstChild (preset, settingsTag));
    readPoints (findFirstChild (preset, pointsTag));
    return true;
}

void BezierCurveParameter::copyPointsFrom (const BezierCurveParameter& other) noexcept
{
    const int count = std::min (capacity, other.capacity);
    std::copy_n (other.points.get(), count, points.get());
    numPoints = other.numPoints;
    numSegments = other.numSegments;
}

void BezierCurveParameter::clearAllPoints() noexcept
{
    for (int i = 0; i < capacity; ++i)
    {
        points[i] = CurvePoint();
        points[i].segment = -1;
    }
}

void BezierCurveParameter::readCounts (const juce::XmlElement* settings)
{
    numSegments = readCount (settings, "NumSegments", maxNumSegments);
    numPoints = readCount (settings, "NumPoints", capacity);
}

void BezierCurveParameter::readPoints (const juce::XmlElement* pointList)
{
    // The framework finds an attribute by scanning from the first one, so
    // reading P0..P3199 in place would take millions of comparisons. Reading
    // from a copy and dropping each point's attribute once it is read keeps
    // the next one at the front of every document the writer produced.
    juce::XmlElement remaining (pointsTag);
    if (pointList != nullptr)
        remaining = *pointList;

    for (int j = 0; j < numPoints; ++j)
    {
        const auto& name = pointAttributeName (j);
        parsePoint (remaining.getStringAttribute (name), j);
        remaining.removeAttribute (name);
    }
}
} // namespace ModuleParams
