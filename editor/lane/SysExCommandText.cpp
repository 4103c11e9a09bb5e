#include "lane/SysExCommandText.h"

#include "SysExTemplate.h"

namespace
{
bool opensMessage (const juce::String& token)
{
    return token == "f0" || token == "#s" || token == "#t" || token == "#x";
}

// True when the engine keeps the template and can build its body; the body's
// length does not depend on the value or the channel.
bool engineCanSend (const juce::String& text)
{
    const CoreAudio::SysExTemplate engineTemplate (text);
    CoreAudio::SysExTemplate::Body body;
    CoreAudio::SysExChecksum checksum;
    return engineTemplate.hasTokens() && engineTemplate.buildBody (body, checksum, 1, 0);
}
} // namespace

SysExCommandText SysExCommandText::read (const juce::String& typed)
{
    // Every kind of white space counts as a blank: a pasted tab or line break
    // must not end up inside a token.
    const auto raw = typed.toLowerCase().removeCharacters (" \t\r\n;:");

    SysExCommandText result;

    for (int i = 0; i + 1 < raw.length(); i += 2)
        result.tokens.add (raw.substring (i, i + 2));

    result.valid = ! result.tokens.isEmpty() && opensMessage (result.tokens[0]) &&
                   result.tokens[result.tokens.size() - 1] == "f7" && engineCanSend (result.joined());
    return result;
}
