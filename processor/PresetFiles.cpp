/*
 * Saves and loads two kinds of preset as XML documents: the processor's state bytes as encoded
 * text, and one lane's curve as points. The four functions at the end show a modal file chooser
 * and go on only when a file was picked. The write, read and load functions in the namespaces take
 * a file and show no dialog themselves. A curve is built aside before it replaces the old one.
 */
#include "PresetFiles.h"

#include "AppDataFiles.h"
#include "LaneCurveSegments.h"
#include "MemoryBlockText.h"
#include "XmlDocumentFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The same name marks the document on saving and is handed to readOwn on loading; files already
// written keep the name they were saved with.
const char* const pluginPresetRoot = "KV_TDWL_User_PluginPreset";
const char* const sequencePresetRoot = "KV_TDWL_SequencePreset";
const char* const pluginPresetPattern = "*.kvpre";
const char* const sequencePresetPattern = "*.kvcur";

constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                          juce::FileBrowserComponent::warnAboutOverwriting;
constexpr int openFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

/** Shows the platform's chooser modally; an empty File when the user cancels. */
juce::File chooseFile (const juce::String& title, const juce::File& start, const juce::String& pattern, int flags)
{
    juce::FileChooser chooser (title, start, pattern, true);

    if (! chooser.showDialog (flags, nullptr))
        return {};

    return chooser.getResult();
}
} // namespace

namespace PluginPresetFile
{
juce::File startFile()
{
    return AppDataFiles::locate (AppDataFiles::getPluginPresetOptions());
}

// A state of 3 bytes becomes the text "3." followed by four characters of six bits each.
std::unique_ptr<juce::XmlElement> createDocument (const juce::MemoryBlock& state)
{
    auto document = std::make_unique<juce::XmlElement> (pluginPresetRoot);
    document->addTextElement (MemoryBlockText::encode (state));
    return document;
}

bool write (const juce::File& file, juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return XmlDocumentFiles::write (*createDocument (state), file);
}

// Two outcomes stay apart: no document gives nullopt, while a document whose text has no dot gives
// an empty block, which load still passes to the processor.
std::optional<juce::MemoryBlock> readState (const juce::File& file)
{
    auto document = XmlDocumentFiles::readOwn (file, pluginPresetRoot);

    if (document == nullptr)
        return std::nullopt;

    return MemoryBlockText::decode (document->getAllSubText());
}

void load (const juce::File& file, juce::AudioProcessor& processor)
{
    // An empty or damaged text gives no state wrapper, which loads nothing.
    if (auto state = readState (file))
        processor.setStateInformation (state->getData(), (int) state->getSize());
}
} // namespace PluginPresetFile

namespace SequencePresetFile
{
juce::File startFile()
{
    return AppDataFiles::locate (AppDataFiles::getSequencePresetOptions());
}

bool write (const juce::File& file, const ModuleParams::BezierCurveParameter& curve)
{
    juce::XmlElement document (sequencePresetRoot);
    curve.writeToXml (document);
    return XmlDocumentFiles::write (document, file);
}

// Copies the points out first, so the XML is made from that copy and not from the lane's curve
// itself.
bool write (const juce::File& file, const CoreAudio::BezierCurveWavetable& laneCurve)
{
    ModuleParams::BezierCurveParameter points;
    laneCurve.copyPointsInto (points);
    return write (file, points);
}

bool load (const juce::File& file, CoreAudio::BezierCurveWavetable& curve)
{
    auto document = XmlDocumentFiles::readOwn (file, sequencePresetRoot);

    // Read, mended and rendered aside, then put in place at once: a host
    // saving the state meanwhile stores the old curve or the new one.
    auto loaded = std::make_unique<CoreAudio::BezierCurveWavetable>();
    // Leaving here keeps the curve as it was, since replaceWith below is the only call that
    // changes it.
    if (document == nullptr || ! loaded->readFromXml (*document))
        return false;

    // Mending has to precede rendering, or the rendered curve would not reflect the mended points.
    ModuleParams::repairLaneCurve (*loaded);
    loaded->renderOverDefaultCurve();
    curve.replaceWith (*loaded);
    return true;
}

juce::File chooseForLoading()
{
    return chooseFile ("Load Sequence Preset", startFile(), sequencePresetPattern, openFlags);
}

juce::File chooseForSaving()
{
    return chooseFile ("Save Sequence Preset", startFile(), sequencePresetPattern, saveFlags);
}
} // namespace SequencePresetFile

// Waits for the dialog to close and only then reads the processor, which therefore has to outlive
// the dialog. A cancel gives an empty File, and nothing is written.
void savePluginPreset (juce::AudioProcessor& processor)
{
    auto file = chooseFile ("Save Preset", PluginPresetFile::startFile(), pluginPresetPattern, saveFlags);

    if (file != juce::File())
        PluginPresetFile::write (file, processor);
}

void loadPluginPreset (juce::AudioProcessor& processor)
{
    auto file = chooseFile ("Load Preset", PluginPresetFile::startFile(), pluginPresetPattern, openFlags);

    if (file != juce::File())
        PluginPresetFile::load (file, processor);
}

void saveSequencePreset (const CoreAudio::BezierCurveWavetable& curve)
{
    auto file = SequencePresetFile::chooseForSaving();

    if (file != juce::File())
        SequencePresetFile::write (file, curve);
}

// On a cancel, or when the document cannot be read, the curve keeps its present shape.
void loadSequencePreset (CoreAudio::BezierCurveWavetable& curve)
{
    auto file = SequencePresetFile::chooseForLoading();

    if (file != juce::File())
        SequencePresetFile::load (file, curve);
}
