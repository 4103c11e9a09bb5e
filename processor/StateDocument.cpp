/*
 * Builds an XML document from the processor's live state and converts documents to and from the
 * bytes a host stores. Saving runs create and then pack; loading runs unpack and then apply, which
 * leaves the work to StateDocumentReader. Since unpack can return nullptr and apply takes a
 * reference, the result has to be checked in between. The step names are shared with that reader,
 * so both sides spell them alike.
 */
#include "StateDocument.h"

#include "ExternalText.h"
#include "NumberText.h"
#include "StateDocumentNames.h"
#include "StateDocumentReader.h"
#include "TidewellAudioProcessor.h"
#include "XmlDocumentFiles.h"

#include <array>

namespace StateDocumentNames
{
namespace
{
using NameTable = std::array<juce::Identifier, (size_t) numSteps>;

NameTable makeStepNames (const char* prefix, const char* suffix)
{
    NameTable names;
    for (int j = 0; j < numSteps; ++j)
        names[(size_t) j] = prefix + juce::String (j) + suffix;
    return names;
}
} // namespace

const juce::Identifier& stepOnAttribute (int step)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The index is not checked: step must be 0..127.
    static const auto names = makeStepNames ("Step", "On");
    return names[(size_t) step];
}

const juce::Identifier& stepValueAttribute (int step)
{
    static const auto names = makeStepNames ("P", "");
    return names[(size_t) step];
}
} // namespace StateDocumentNames

namespace StateDocument
{
namespace
{
using namespace StateDocumentNames;

// Digits, not words: the reader takes a slot's flag as a number and compares it with 0.5, so
// "true" would load as off.
const char* flagText (bool on)
{
    return on ? "1" : "0";
}

void writeMidiOutput (juce::XmlElement& root, ProcessorMidiOutput& engine)
{
    auto* midi = root.createNewChildElement (midiOutputTag);
    midi->setAttribute (deviceNameAttribute, engine.getDeviceName());
    // The reader finds the device again by its name and does not read this index back.
    midi->setAttribute (deviceIdAttribute, engine.getSelectedDeviceIndex());
    midi->setAttribute (channelAttribute, engine.getChannel());
    midi->setAttribute (outputModeAttribute, engine.getOutputMode());
    midi->setAttribute (messageRateAttribute, engine.getMessageRate());

    for (int slot = 0; slot < CoreAudio::MidiOutputEngine::numSlots; ++slot)
    {
        auto* target = midi->createNewChildElement (midiTargetTag (slot));
        target->setAttribute (slotTypeAttribute, engine.getSlotType (slot));
        target->setAttribute (controllerAttribute, engine.getSlotController (slot));
        target->setAttribute (lsbControllerAttribute, engine.getSlotLsbController (slot));
        target->setAttribute (sysExAttribute, engine.getSlotSysExText (slot));
        target->setAttribute (slotActiveAttribute, flagText (engine.isSlotActive (slot)));
        target->setAttribute (slotNameAttribute, engine.getSlotName (slot));
        target->setAttribute (rangeMinAttribute, engine.getSlotMinValue (slot));
        target->setAttribute (rangeMaxAttribute, engine.getSlotMaxValue (slot));
    }
}

void writeParameters (juce::XmlElement& root, TidewellAudioProcessor& processor)
{
    auto* parameters = root.createNewChildElement (parameterTag);

    // Stores the normalised value under the parameter's id. The UI scale and external window
    // parameters are not left out here, but the reader passes over them.
    for (auto* p : processor.getParameters())
        if (auto* parameter = dynamic_cast<GenericParameter*> (p))
            parameters->setAttribute (parameter->getId(), NumberText::precise (parameter->getValue()));
}

void writeLane (juce::XmlElement& root, TidewellAudioProcessor& processor, int laneIndex)
{
    const auto& lane = processor.lanes[(size_t) laneIndex];
    auto* seq = root.createNewChildElement (laneTag (laneIndex));

    // The window writes a curve's points back at a mouse release and a load
    // may replace them on another thread meanwhile.
    ModuleParams::BezierCurveParameter points;
    lane.curve->copyPointsInto (points);
    points.drawAreaWidth = lane.curve->drawAreaWidth;
    points.drawAreaHeight = lane.curve->drawAreaHeight;
    points.writeToXml (*seq);

    auto* curveSteps = seq->createNewChildElement (curveStepsTag);
    const auto& flags = lane.curveEngine->getStepFlags();
    for (int j = 0; j < numSteps; ++j)
        curveSteps->setAttribute (stepOnAttribute (j), flagText (flags[(size_t) j].load()));

    auto* steps = seq->createNewChildElement (stepValuesTag);
    const auto& values = *lane.stepValues;
    for (int j = 0; j < numSteps; ++j)
    {
        // Value, then flag, for each step in turn: the reader takes them in this same order, so
        // the next attribute is at the front of its copy. Another order would still load, but with
        // longer searches.
        steps->setAttribute (stepValueAttribute (j), NumberText::brief (values[(size_t) j].value.load()));
        steps->setAttribute (stepOnAttribute (j), flagText (values[(size_t) j].enabled.load()));
    }
}
} // namespace

std::unique_ptr<juce::XmlElement> create (TidewellAudioProcessor& processor)
{
    // The device count stands for "to the host" in DeviceId, so the list is
    // the one a loading instance sees too.
    if (! processor.hostedMode)
        processor.midiOutput->refreshDeviceList();

    auto root = std::make_unique<juce::XmlElement> (pluginStateRoot);
    // The reader loads the contents only if this text equals currentVersion.
    root->setAttribute (versionAttribute, currentVersion);

    writeMidiOutput (*root, *processor.midiOutput);
    writeParameters (*root, processor);

    for (int laneIndex = 0; laneIndex < TidewellAudioProcessor::numLanes; ++laneIndex)
        writeLane (*root, processor, laneIndex);

    root->createNewChildElement (specialParamsTag)
        ->setAttribute (numVisiblePanelsAttribute, processor.numVisiblePanels.load());
    return root;
}

void apply (TidewellAudioProcessor& processor, const juce::XmlElement& document)
{
    StateDocumentReader (processor).read (document);
}

void pack (const juce::XmlElement& document, juce::MemoryBlock& destData)
{
    juce::AudioProcessor::copyXmlToBinary (document, destData);
}

std::unique_ptr<juce::XmlElement> unpack (const void* data, int sizeInBytes)
{
    // The wrapper: a magic number, the text's length, the text and a zero.
    constexpr juce::uint32 magicNumber = 0x21324356;
    constexpr int headerSize = 8;

    // The size is tested before the magic number is read, and a bare header of 8 bytes is refused
    // because no text follows it.
    if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != magicNumber)
        return nullptr;

    // A stored length above the largest int turns negative in this cast and is refused below
    // together with zero.
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return nullptr;

    const auto* text = juce::addBytesToPointer (data, headerSize);
    // The smaller of the two sizes counts: in a block of 100 bytes, a stored length of 500 reads
    // the 92 bytes after the header, and a length of 60 reads just 60, leaving out the closing
    // zero and whatever follows.
    return XmlDocumentFiles::parse (
        ExternalText::fromBytes (text, (size_t) juce::jmin (sizeInBytes - headerSize, length)));
}
} // namespace StateDocument
