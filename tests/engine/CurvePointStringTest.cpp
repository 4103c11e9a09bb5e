/*
 * Checks the text form of a single curve point, both written from a slot with pointToString and
 * read into a slot with parsePoint. The full form is 28 characters, seven fields of four digits:
 * x, y, incoming handle, outgoing handle, segment. Tests either set a point directly and compare
 * its text, or parse a text into a fresh curve and compare the slot field by field with an
 * expected point. Damaged texts, indices outside the array and the two array sizes are covered as
 * well.
 */
#include "BezierCurveParameter.h"

#include <gtest/gtest.h>

using ModuleParams::BezierCurveParameter;
using ModuleParams::CurvePoint;

namespace
{
// The point comes back valid; a test that needs an invalid one clears the flag afterwards.
CurvePoint makePoint (int x, int y, int inX, int inY, int outX, int outY, int segment)
{
    return { x, y, inX, inY, outX, outY, true, segment };
}

void expectSamePoint (const CurvePoint& actual, const CurvePoint& expected)
{
    // EXPECT rather than ASSERT, so that one wrong field does not hide the others.
    EXPECT_EQ (actual.x, expected.x);
    EXPECT_EQ (actual.y, expected.y);
    EXPECT_EQ (actual.inHandleX, expected.inHandleX);
    EXPECT_EQ (actual.inHandleY, expected.inHandleY);
    EXPECT_EQ (actual.outHandleX, expected.outHandleX);
    EXPECT_EQ (actual.outHandleY, expected.outHandleY);
    EXPECT_EQ (actual.valid, expected.valid);
    EXPECT_EQ (actual.segment, expected.segment);
}
} // namespace

TEST (CurvePointString, PadsToFourDigits)
{
    // 12345 keeps its five digits: padding widens short numbers but cuts nothing, so holding a
    // field to four digits is left to the writer.
    const std::pair<int, const char*> cases[] = {
        { 0, "0000" },   { 7, "0007" },   { 9, "0009" },    { 10, "0010" },   { 99, "0099" },
        { 100, "0100" }, { 999, "0999" }, { 1000, "1000" }, { 8192, "8192" }, { 12345, "12345" },
    };

    for (const auto& [n, text] : cases)
        EXPECT_EQ (BezierCurveParameter::padToFourDigits (n), text) << n;
}

TEST (CurvePointString, WritesSevenFieldsOrTheInvalidMarker)
{
    BezierCurveParameter curve;
    curve.points[0] = makePoint (0, 128, 0, 0, 20, 128, 0);
    curve.points[1] = makePoint (64, 38, 44, 38, 84, 38, 1);
    curve.points[2] = makePoint (64, 38, 44, 38, 84, 38, 1);
    // The coordinates equal those of point 1, so the marker below can come only from the cleared
    // flag.
    curve.points[2].valid = false;

    EXPECT_EQ (curve.pointToString (0), "0000012800000000002001280000");
    EXPECT_EQ (curve.pointToString (1), "0064003800440038008400380001");
    EXPECT_EQ (curve.pointToString (2), "-000-000-000-000-000-000");
    EXPECT_EQ (curve.pointToString (-1), "-000-000-000-000-000-000");
    EXPECT_EQ (curve.pointToString (curve.capacity), "-000-000-000-000-000-000");
}

// Values from direct edits outside 0..9999 would give fields of another
// width, which no reader can split again: the writer limits every field.
TEST (CurvePointString, WrittenFieldsStayReadableForAnyCoordinate)
{
    BezierCurveParameter curve;
    curve.points[0] =
        makePoint (-5, 12345, std::numeric_limits<int>::min(), 9999, std::numeric_limits<int>::max(), -1, 10000);

    const auto text = curve.pointToString (0);
    // Negative values are written as 0000 and values above 9999 as 9999, the segment included: -5
    // gives 0000, 12345 and 10000 both give 9999.
    EXPECT_EQ (text, "0000999900009999999900009999");

    curve.parsePoint (text, 1);
    expectSamePoint (curve.points[1], makePoint (0, 9999, 0, 9999, 9999, 0, 9999));
}

TEST (CurvePointString, ParsesBothLengthsAndDamagedText)
{
    struct Case
    {
        const char* text;
        CurvePoint expected;
    };
    // The text is split every four characters. In the mixed case 12ab gives 12, while x044, -038,
    // +084 and the field with a leading space do not start with a digit and give 0. In the last
    // case the split counts characters, not bytes: the four accented letters take eight bytes but
    // fill one field, so 0128 is y.
    const Case cases[] = {
        { "0064003800440038008400380001", makePoint (64, 38, 44, 38, 84, 38, 1) },
        { "0064003800440038008400380127", makePoint (64, 38, 44, 38, 84, 38, 127) },
        { "000001280000000000230128", makePoint (0, 128, 0, 0, 23, 128, 0) },       // older form: no segment
        { "00000128000000000023012800", makePoint (0, 128, 0, 0, 23, 128, 0) },     // 26 characters
        { "00640038004400380084003800011", makePoint (64, 38, 44, 38, 84, 38, 0) }, // 29: no segment
        { "8192", makePoint (8192, 0, 0, 0, 0, 0, 0) },                             // too short: fields 0
        { "00640", makePoint (64, 0, 0, 0, 0, 0, 0) },
        { "12ab0038x044-038+084 038zzzz", makePoint (12, 38, 0, 0, 0, 0, 0) }, // leading digits only
        { "garbage", makePoint (0, 0, 0, 0, 0, 0, 0) },
        { "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
          "0128",
          makePoint (0, 128, 0, 0, 0, 0, 0) }, // non-ASCII
    };

    for (const auto& c : cases)
    {
        BezierCurveParameter curve;
        // The leftover segment shows that parsing replaces it: texts without a segment must give
        // 0, not 55.
        curve.points[3].segment = 55;
        curve.parsePoint (juce::String::fromUTF8 (c.text), 3);
        SCOPED_TRACE (c.text);
        expectSamePoint (curve.points[3], c.expected);
    }
}

TEST (CurvePointString, InvalidMarkerEmptyTextAndZeroEmptyTheSlotButKeepItsSegment)
{
    for (const char* text : { "-000-000-000-000-000-000", "", "0" })
    {
        BezierCurveParameter curve;
        curve.points[4] = makePoint (64, 38, 44, 38, 84, 38, 9);
        curve.parsePoint (text, 4);

        // The slot goes back to a default point, unlike the text "garbage" above, which gives a
        // valid point of zeros.
        auto expected = CurvePoint();
        expected.segment = 9;
        SCOPED_TRACE (text);
        expectSamePoint (curve.points[4], expected);
    }
}

TEST (CurvePointString, IndicesOutsideTheArrayAreIgnored)
{
    BezierCurveParameter shape (BezierCurveParameter::Size::smallShape);
    // The small shape holds 25 points, so 25 is the first index past its end.
    shape.parsePoint ("0064003800440038008400380001", 25);
    shape.parsePoint ("0064003800440038008400380001", -1);

    for (int i = 0; i < shape.capacity; ++i)
        EXPECT_FALSE (shape.points[i].valid);
}

TEST (CurvePointString, TheTwoSizes)
{
    const BezierCurveParameter lane;
    EXPECT_EQ (lane.capacity, 3200);
    EXPECT_EQ (lane.drawAreaWidth, 8192);
    EXPECT_EQ (lane.drawAreaHeight, 128);

    const BezierCurveParameter shape (BezierCurveParameter::Size::smallShape);
    EXPECT_EQ (shape.capacity, 25);
    EXPECT_EQ (shape.drawAreaWidth, 0);
    EXPECT_EQ (shape.drawAreaHeight, 0);

    for (const auto* curve : { &lane, &shape })
    {
        EXPECT_EQ (curve->getNumPoints(), 0);
        EXPECT_EQ (curve->getNumSegments(), 0);
        for (int i = 0; i < curve->capacity; ++i)
            EXPECT_FALSE (curve->points[i].valid);
    }
}
