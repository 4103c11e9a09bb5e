#include "PinProperties.h"

#include <cstring>

// The framework copies a pin's label into both text fields, each time as
// many characters as the field holds followed by the text's end: one byte
// more than the field. A stereo pin's label ("Main Output L") fills the 8-byte
// short label that ends the record, and its end lands in the byte behind the
// record: a byte the original layout reserved, but which a host declaring the
// record as the free headers do does not have.

namespace
{
/** The host's record with room behind it for what the framework writes
    there. */
struct RecordWithRoom
{
    VstPinProperties properties;
    char room[16];
};

/** Ends the text inside its field, before a character that does not fit
    whole. */
void endInsideField (char* field, size_t size)
{
    if (strnlen (field, size) < size)
        return;

    size_t end = size - 1;
    while (end > 0 && (static_cast<unsigned char> (field[end]) & 0xc0) == 0x80)
        --end;
    std::memset (field + end, 0, size - end);
}
} // namespace

intptr_t answerPinProperties (AEffectDispatcherProc framework, AEffect* effect, int opcode, int index, intptr_t value,
                              void* record, float opt)
{
    if (record == nullptr)
        return 0;

    // Starting from the host's record keeps what the framework leaves alone
    // (most of it, for an index past the last pin).
    RecordWithRoom answer {};
    std::memcpy (&answer.properties, record, sizeof (VstPinProperties));
    const auto answered = framework (effect, opcode, index, value, &answer.properties, opt);

    // A label of all 64 characters would end in the flags behind it; the
    // buses' names are far shorter.
    endInsideField (answer.properties.label, sizeof (answer.properties.label));
    endInsideField (answer.properties.shortLabel, sizeof (answer.properties.shortLabel));
    std::memcpy (record, &answer.properties, sizeof (VstPinProperties));
    return answered;
}
