#include "BezierCurveWavetable.h"
#include "DefaultLaneCurve.h"

#include <gtest/gtest.h>

#include <random>

using CoreAudio::BezierCurveWavetable;
using ModuleParams::BezierCurveParameter;

// Damaged states and presets: curves written by the writer, then mutated at
// random (values, counts, structure, raw text) and fed to the reader and the
// renderer. Nothing may crash, hang, reach outside the point array or the
// table (the sanitizer build watches), or leave the counts or the table
// values out of range; and whatever was read must write and read back alike.
namespace
{
class Mutator
{
public:
    explicit Mutator (unsigned seed) : random (seed) {}

    int below (int n) { return std::uniform_int_distribution<int> (0, n - 1) (random); }
    bool chance (int percent) { return below (100) < percent; }

    juce::String garbage()
    {
        static const char* const specials[] = {
            "",     "0",   "-1",       "-000-000-000-000-000-000",     "99999999999999999999",
            "1e9",  " 12", "+0064",    "0064003800440038008400380001", "000001280000000000230128",
            "0x40", "nan", "\xc3\xa9", "9999999999999999999999999999", "-9999-9999-9999-9999-9999",
        };
        if (chance (40))
            return juce::String::fromUTF8 (specials[below ((int) std::size (specials))]);

        static const char alphabet[] = "0123456789999-+ .eEx";
        juce::String text;
        for (int i = 0, length = below (34); i < length; ++i)
            text += alphabet[below ((int) sizeof (alphabet) - 1)];
        return text;
    }

    void mutate (juce::XmlElement& document)
    {
        auto* preset = document.getChildElement (0);
        auto* settings = preset->getChildByName ("Settings");
        auto* points = preset->getChildByName ("Points");
        if (settings == nullptr || points == nullptr)
            return; // already cut off by an earlier mutation

        switch (below (9))
        {
        case 0:
        case 1:
        case 2: // damage point strings
            for (int i = 0, n = 1 + below (6); i < n && points->getNumAttributes() > 0; ++i)
                points->setAttribute (points->getAttributeName (below (points->getNumAttributes())), garbage());
            break;
        case 3:
            settings->setAttribute (chance (50) ? "NumPoints" : "NumSegments", garbage());
            break;
        case 4: // a count far above or just around what the array holds
            settings->setAttribute ("NumPoints", juce::String (below (2) == 0 ? 3199 + below (3) : below (40000)));
            break;
        case 5:
            preset->removeChildElement (chance (50) ? settings : points, true);
            break;
        case 6: // fewer than two points, or points missing in between
            settings->setAttribute ("NumPoints", below (3));
            if (points->getNumAttributes() > 0)
                points->removeAttribute (points->getAttributeName (below (points->getNumAttributes())));
            break;
        case 7:
            preset->setAttribute ("Version", chance (50) ? "1.00" : "1.0");
            preset->setTagName (chance (50) ? "beziercurvepreset" : "BezierCurvePreset");
            break;
        default: // coordinates at the limits of the fields
            for (int i = 0; i < 4 && points->getNumAttributes() > 0; ++i)
                points->setAttribute (points->getAttributeName (below (points->getNumAttributes())), extremePoint());
            break;
        }
    }

    /** Byte-level damage of the document text: flips, cuts and insertions. */
    juce::String damageText (const juce::String& text)
    {
        std::string bytes = text.toStdString();
        for (int i = 0, n = 1 + below (4); i < n && ! bytes.empty(); ++i)
        {
            const auto at = (size_t) below ((int) bytes.size());
            switch (below (3))
            {
            case 0:
                bytes[at] = "0123456789-<>\"= "[below (16)];
                break;
            case 1:
                bytes.erase (at, (size_t) below (8));
                break;
            default:
                bytes.insert (at, "99999");
                break;
            }
        }
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    }

private:
    juce::String extremePoint()
    {
        juce::String text;
        for (int field = 0; field < 7; ++field)
            text << (chance (50)   ? "9999"
                     : chance (50) ? "0000"
                                   : BezierCurveParameter::padToFourDigits (below (10000)));
        return chance (20) ? text.dropLastCharacters (4) : text;
    }

    std::mt19937 random;
};

/** Small base curves keep the test quick under the sanitizers: a lane of a
    few steps renders a few thousand values; damaged x values can still
    reach across the whole table. */
std::unique_ptr<juce::XmlElement> writeBaseCurve (Mutator& mutator)
{
    BezierCurveParameter curve;
    ModuleParams::setDefaultLaneCurve (curve);
    const int numSegments = mutator.chance (1) ? 128 : 1 + mutator.below (8);
    curve.numPoints = 2 * numSegments;
    curve.numSegments = numSegments;

    for (int i = 0; i < curve.numPoints; ++i)
        if (mutator.chance (30))
        {
            auto& p = curve.points[i];
            p.y = mutator.below (129);
            p.outHandleX = p.x + mutator.below (64) - 16;
            p.inHandleY = mutator.below (129);
        }

    auto document = std::make_unique<juce::XmlElement> ("SEQ1");
    curve.writeToXml (*document);
    return document;
}

void expectReadsBackAlike (const BezierCurveParameter& curve)
{
    juce::XmlElement written ("SEQ1");
    curve.writeToXml (written);
    BezierCurveParameter again;
    again.readFromXml (written);

    ASSERT_EQ (again.numPoints, curve.numPoints);
    ASSERT_EQ (again.numSegments, curve.numSegments);
    for (int i = 0; i < curve.capacity; ++i)
    {
        const auto& a = again.points[i];
        const auto& b = curve.points[i];
        ASSERT_TRUE (a.x == b.x && a.y == b.y && a.inHandleX == b.inHandleX && a.inHandleY == b.inHandleY &&
                     a.outHandleX == b.outHandleX && a.outHandleY == b.outHandleY && a.valid == b.valid &&
                     a.segment == b.segment)
            << "point " << i;
    }
}
} // namespace

TEST (CurveMutation, DamagedDocumentsReadAndRenderSafely)
{
    Mutator mutator (20261226u);
    BezierCurveWavetable curve;
    int documentsRead = 0;

    for (int round = 0; round < 2000; ++round)
    {
        auto document = writeBaseCurve (mutator);
        for (int i = 0, n = 1 + mutator.below (3); i < n; ++i)
            mutator.mutate (*document);

        if (mutator.chance (25))
        {
            document = juce::parseXML (mutator.damageText (document->toString()));
            if (document == nullptr)
                continue; // a document that does not parse counts as missing
        }

        curve.readFromXml (*document);
        curve.renderAll();
        ++documentsRead;

        SCOPED_TRACE (round);
        ASSERT_GE (curve.numPoints, 0);
        ASSERT_LE (curve.numPoints, curve.capacity);
        ASSERT_GE (curve.numSegments, 0);
        ASSERT_LE (curve.numSegments, 128);
        double lowest = 0.0, highest = 0.0;
        for (int k = 0; k < curve.tableSize; ++k)
        {
            const double value = curve.table[k].load (std::memory_order_relaxed);
            lowest = value >= lowest ? lowest : value; // a NaN lands here too
            highest = value <= highest ? highest : value;
        }
        ASSERT_GE (lowest, -1.0);
        ASSERT_LE (highest, 1.0);

        // Writing a full lane is slow in the framework (each attribute is
        // appended by a walk over the ones before it): check a few of those.
        if (curve.numPoints <= 256 || round % 300 == 0)
            expectReadsBackAlike (curve);
    }

    EXPECT_GT (documentsRead, 1700);
}
