/*
 * Checks how a curve is stored as a BezierCurvePreset element and read back from one. The tests
 * fill a BezierCurveParameter or parse a short document, hand the preset's parent element to
 * writeToXml or readFromXml, and then compare the two counts and the point slots. A preset that is
 * accepted replaces the whole curve, with counts forced into range and unfilled slots cleared,
 * while one that is not accepted leaves the curve as it was. Many tests therefore start from a
 * curve with known contents, so that untouched and cleared can be told apart.
 */
#include "BezierCurveParameter.h"
#include "DefaultLaneCurve.h"

#include <gtest/gtest.h>

using ModuleParams::BezierCurveParameter;
using ModuleParams::CurvePoint;

namespace
{
// The text has to be well-formed, since EXPECT_NE records a failure but does not stop the test,
// and the callers dereference the result. They do so within the call to readFromXml, so the
// temporary pointer keeps the element alive until reading is done.
std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    auto xml = juce::parseXML (juce::String (text));
    EXPECT_NE (xml, nullptr) << text;
    return xml;
}

bool samePoint (const CurvePoint& a, const CurvePoint& b)
{
    // Compares all eight fields, including valid and segment, so a slot counts as cleared only
    // with valid false and segment -1, not merely with zero coordinates.
    return a.x == b.x && a.y == b.y && a.inHandleX == b.inHandleX && a.inHandleY == b.inHandleY &&
           a.outHandleX == b.outHandleX && a.outHandleY == b.outHandleY && a.valid == b.valid && a.segment == b.segment;
}

// An irregular curve: segments of one to three points, every field in use.
void makeIrregularCurve (BezierCurveParameter& curve)
{
    // The point count per segment cycles through 1, 2, 3, which gives 79 points over 40 segments.
    // The values stay between 0 and 2516, so each fits the four digits a field gets in the
    // document.
    int n = 0;
    for (int s = 0; s < 40; ++s)
        for (int k = 0; k < 1 + s % 3; ++k, ++n)
            curve.points[n] = { 64 * s + k * 7,  (s * 13 + k) % 129, 64 * s + k, k * 3,
                                64 * s + 20 + k, (s + k) % 129,      true,       s };
    curve.numPoints = n;
    curve.numSegments = 40;
}
} // namespace

TEST (CurveXml, WritesTheDocumentLayout)
{
    BezierCurveParameter curve;
    curve.points[0] = { 0, 38, 0, 0, 20, 38, true, 0 };
    curve.points[1] = { 64, 96, 44, 96, 64, 0, true, 0 };
    curve.numPoints = 2;
    curve.numSegments = 1;

    // The parent already has a child, which shows that writeToXml appends its element and leaves
    // siblings alone: the preset is expected at index 1.
    juce::XmlElement parent ("SEQ1");
    parent.createNewChildElement ("Before");
    curve.writeToXml (parent);

    EXPECT_EQ (parent.getNumChildElements(), 2);
    // A point is seven decimal numbers of four digits each: x, y, in handle x and y, out handle x
    // and y, segment. P1 reads 0064 0096 0044 0096 0064 0000 0000. The valid flag has no digits of
    // its own; a point that is read becomes valid.
    EXPECT_EQ (parent.getChildElement (1)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<BezierCurvePreset Version=\"1.0\">"
               "<Settings NumSegments=\"1\" NumPoints=\"2\" DrawAreaWidth=\"8192\" DrawAreaHeight=\"128\"/>"
               "<Points P0=\"0000003800000000002000380000\" P1=\"0064009600440096006400000000\"/>"
               "</BezierCurvePreset>");
}

TEST (CurveXml, LaneCurvesAndSmallShapesReadBackUnchanged)
{
    // Three kinds of input: the regular default, a curve with uneven segments, and a small shape,
    // whose array holds 25 points.
    BezierCurveParameter defaultCurve, irregular, shape (BezierCurveParameter::Size::smallShape);
    ModuleParams::setDefaultLaneCurve (defaultCurve);
    makeIrregularCurve (irregular);
    shape.points[0] = { 0, 128, 0, 0, 23, 128, true, 0 };
    shape.points[1] = { 32, 0, 16, 0, 32, 66, true, 0 };
    shape.points[2] = { 64, 128, 47, 128, 0, 0, true, 0 };
    shape.numPoints = 3;
    shape.numSegments = 1;

    for (auto* original : { &defaultCurve, &irregular, &shape })
    {
        juce::XmlElement parent ("SEQ1");
        original->writeToXml (parent);
        const auto text = parent.toString();

        // The copy needs the same size as its original, because the capacity limits how many
        // points are read. A capacity of 25 identifies the small shape.
        BezierCurveParameter copy (original->capacity == 25 ? BezierCurveParameter::Size::smallShape
                                                            : BezierCurveParameter::Size::laneCurve);
        copy.readFromXml (*parse (text.toRawUTF8()));

        EXPECT_EQ (copy.numPoints, original->numPoints);
        EXPECT_EQ (copy.numSegments, original->numSegments);
        for (int i = 0; i < original->numPoints; ++i)
            EXPECT_TRUE (samePoint (copy.points[i], original->points[i])) << "point " << i;
        // The slots after the last point have to be cleared too, up to the capacity, so that no
        // stale point remains behind the count.
        for (int i = original->numPoints; i < copy.capacity; ++i)
            EXPECT_TRUE (samePoint (copy.points[i], { 0, 0, 0, 0, 0, 0, false, -1 })) << "slot " << i;
    }
}

TEST (CurveXml, OnlyVersionOnePointZeroIsRead)
{
    // The version is compared as exact text, not as a number: "1.00" and "1.0 " are refused
    // although they have the same value. The attribute name must match in case as well.
    const std::pair<const char*, bool> versions[] = {
        { "Version=\"1.0\"", true },   { "Version=\"1.00\"", false },
        { "Version=\"1.0 \"", false }, { "Version=\" 1.0\"", false },
        { "Version=\"1\"", false },    { "Version=\"2.0\"", false },
        { "Version=\"\"", false },     { "", false },
        { "version=\"1.0\"", false },
    };

    for (const auto& [attribute, read] : versions)
    {
        const auto text = juce::String ("<SEQ1><BezierCurvePreset ") + attribute +
                          "><Settings NumSegments=\"1\" NumPoints=\"1\"/>"
                          "<Points P0=\"0001000200030004000500060007\"/></BezierCurvePreset></SEQ1>";
        BezierCurveParameter curve;
        // Marker values that the document does not contain. If the version is refused, the 9s and
        // the count of 5 must survive; if it is read, both x and the count become 1.
        curve.points[0] = { 9, 9, 9, 9, 9, 9, true, 9 };
        curve.numPoints = 5;
        curve.readFromXml (*parse (text.toRawUTF8()));

        SCOPED_TRACE (attribute);
        EXPECT_EQ (curve.numPoints, read ? 1 : 5);
        EXPECT_EQ (curve.points[0].x, read ? 1 : 9);
    }
}

TEST (CurveXml, TagsIgnoreCaseButAttributeNamesDoNot)
{
    BezierCurveParameter curve;
    curve.readFromXml (*parse ("<SEQ1><beziercurvepreset Version=\"1.0\">"
                               "<SETTINGS NumSegments=\"2\" numpoints=\"7\"/>"
                               "<points P0=\"0001000200030004000500060007\" p1=\"0011001200130014001500160017\"/>"
                               "</beziercurvepreset></SEQ1>"));
    EXPECT_EQ (curve.numSegments, 2);
    EXPECT_EQ (curve.numPoints, 0); // "numpoints" is not "NumPoints"

    // The same curve is read into again. The count of 2 is taken from Settings and does not depend
    // on which points are found, so slot 1 is counted but stays cleared.
    curve.readFromXml (*parse ("<SEQ1><BEZIERCURVEPRESET Version=\"1.0\">"
                               "<Settings NumSegments=\"1\" NumPoints=\"2\"/>"
                               "<Points P0=\"0001000200030004000500060007\" p1=\"0011001200130014001500160017\"/>"
                               "</BEZIERCURVEPRESET></SEQ1>"));
    EXPECT_EQ (curve.numPoints, 2);
    EXPECT_TRUE (samePoint (curve.points[0], { 1, 2, 3, 4, 5, 6, true, 7 }));
    EXPECT_TRUE (samePoint (curve.points[1], { 0, 0, 0, 0, 0, 0, false, -1 })); // "p1" is not "P1"
}

TEST (CurveXml, MissingPartsAndOutOfRangeCounts)
{
    struct Case
    {
        const char* body;
        int numSegments, numPoints;
        bool firstPointValid;
    };
    // Counts are limited to 0 to 3200 points and 0 to 128 segments, even when the number is too
    // large for an int. Text after the digits is ignored, so "12abc" gives 12, while "two" and "
    // 5" give 0. Without Settings both counts are 0 and the points are not read.
    const Case cases[] = {
        { "", 0, 0, false },
        { "<Points P0=\"0001000200030004000500060007\"/>", 0, 0, false },
        { "<Settings NumSegments=\"3\" NumPoints=\"2\"/>", 3, 2, false },
        { "<Settings NumSegments=\"3\" NumPoints=\"2\"/><Points/>", 3, 2, false },
        { "<Settings NumSegments=\"1\" NumPoints=\"99999\"/><Points P0=\"0001000200030004000500060007\"/>", 1, 3200,
          true },
        { "<Settings NumSegments=\"99999999999999999999\" NumPoints=\"-4\"/>", 128, 0, false },
        { "<Settings NumSegments=\"-1\" NumPoints=\"12abc\"/>", 0, 12, false },
        { "<Settings NumSegments=\" 5\" NumPoints=\"two\"/>", 0, 0, false },
        { "<Other/><Settings NumSegments=\"1\" NumPoints=\"1\"/><Points P0=\"0001000200030004000500060007\"/>", 1, 1,
          true },
    };

    for (const auto& c : cases)
    {
        const auto text =
            juce::String ("<SEQ1><BezierCurvePreset Version=\"1.0\">") + c.body + "</BezierCurvePreset></SEQ1>";
        BezierCurveParameter curve;
        // Starting from the full default curve makes the clearing visible: a slot the document
        // does not fill would otherwise still hold a default point.
        ModuleParams::setDefaultLaneCurve (curve);
        curve.readFromXml (*parse (text.toRawUTF8()));

        SCOPED_TRACE (c.body);
        EXPECT_EQ (curve.numSegments, c.numSegments);
        EXPECT_EQ (curve.numPoints, c.numPoints);
        EXPECT_EQ (curve.points[0].valid, c.firstPointValid);
        EXPECT_FALSE (curve.points[1].valid); // every slot is cleared before reading
    }
}

TEST (CurveXml, ASmallShapeReadsAtMostItsCapacity)
{
    juce::String text (
        "<Preset8><BezierCurvePreset Version=\"1.0\"><Settings NumSegments=\"1\" NumPoints=\"40\"/><Points");
    // Starting at 10 keeps the number at two digits for all 40 points, so with the leading "00" it
    // fills the four digits of x. Point i gets x = 10 + i.
    for (int i = 0; i < 40; ++i)
        text << " P" << i << "=\"00" << juce::String (10 + i) << "0000000000000000000000\"";
    text << "/></BezierCurvePreset></Preset8>";

    BezierCurveParameter shape (BezierCurveParameter::Size::smallShape);
    shape.readFromXml (*parse (text.toRawUTF8()));
    // Of the 40 points announced, the first 25 are kept. The last slot, 24, holds x = 10 + 24 =
    // 34.
    EXPECT_EQ (shape.numPoints, 25);
    EXPECT_EQ (shape.points[24].x, 34);
}

TEST (CurveXml, WithoutAPresetChildTheCurveStays)
{
    // The default curve has 256 points, two for each of 128 segments, so a changed count would
    // reveal a read.
    BezierCurveParameter curve;
    ModuleParams::setDefaultLaneCurve (curve);

    // Only direct children count, and only the first one is read.
    curve.readFromXml (*parse ("<SEQ1><Inner><BezierCurvePreset Version=\"1.0\"/></Inner></SEQ1>"));
    EXPECT_EQ (curve.numPoints, 256);

    // The search ends at the first preset even though its version is refused. Going on to the
    // second one would set the count to 1.
    curve.readFromXml (
        *parse ("<SEQ1><BezierCurvePreset Version=\"9\"><Settings NumPoints=\"1\"/></BezierCurvePreset>"
                "<BezierCurvePreset Version=\"1.0\"><Settings NumPoints=\"1\"/></BezierCurvePreset></SEQ1>"));
    EXPECT_EQ (curve.numPoints, 256);
    EXPECT_TRUE (curve.points[100].valid);
}

TEST (CurveXml, TheDrawingAreaIsWrittenButNeverRead)
{
    BezierCurveParameter curve;
    // The sizes 5 and 6 differ from the fixed 8192 by 128, so taking them over would show.
    curve.readFromXml (*parse ("<SEQ1><BezierCurvePreset Version=\"1.0\">"
                               "<Settings NumSegments=\"1\" NumPoints=\"0\" DrawAreaWidth=\"5\" DrawAreaHeight=\"6\"/>"
                               "</BezierCurvePreset></SEQ1>"));
    EXPECT_EQ (curve.drawAreaWidth, 8192);
    EXPECT_EQ (curve.drawAreaHeight, 128);
}

// The editor writes the counts directly; whatever they hold, the document
// written matches what reads back and never reaches past the array.
TEST (CurveXml, CountsOutOfRangeAreWrittenAsTheyWillRead)
{
    // Too large a count is cut to the limit and a negative one becomes 0, the same limits that
    // apply on reading.
    const std::tuple<int, int, int, int> cases[] = {
        // points, segments -> written points, segments
        { 5000, 300, 3200, 128 },
        { -3, -1, 0, 0 },
    };

    for (const auto& [numPoints, numSegments, writtenPoints, writtenSegments] : cases)
    {
        BezierCurveParameter curve;
        curve.numPoints = numPoints;
        curve.numSegments = numSegments;
        juce::XmlElement parent ("SEQ1");
        curve.writeToXml (parent);

        const auto* settings = parent.getChildElement (0)->getChildByName ("Settings");
        EXPECT_EQ (settings->getIntAttribute ("NumPoints"), writtenPoints);
        EXPECT_EQ (settings->getIntAttribute ("NumSegments"), writtenSegments);
        // There is one attribute per counted point, so 5000 yields 3200 of them. With a count of 0
        // the Points element is still written, just without attributes.
        EXPECT_EQ (parent.getChildElement (0)->getChildByName ("Points")->getNumAttributes(), writtenPoints);
    }
}
