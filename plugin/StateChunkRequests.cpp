#include "StateChunkRequests.h"

#include <map>
#include <mutex>
#include <vector>

namespace
{
// Module-wide rather than per instance: a state call takes milliseconds, and
// no instance's call waits for anything but another state call.
std::mutex stateCalls;

// The copy handed to a saving host, per thread and instance.
std::vector<char>& savedCopy (const AEffect* effect)
{
    thread_local std::map<const AEffect*, std::vector<char>> copies;
    return copies[effect];
}
} // namespace

intptr_t answerStateChunkRequest (AEffectDispatcherProc framework, AEffect* effect, int opcode, int index,
                                  intptr_t value, void* ptr, float opt)
{
    const std::lock_guard<std::mutex> oneAtATime (stateCalls);

    if (opcode != effGetChunk || ptr == nullptr)
        return framework (effect, opcode, index, value, ptr, opt);

    void* data = nullptr;
    const auto size = framework (effect, opcode, index, value, &data, opt);
    auto& copy = savedCopy (effect);
    if (data == nullptr || size <= 0)
        copy.clear();
    else
        copy.assign (static_cast<const char*> (data), static_cast<const char*> (data) + size);

    *static_cast<void**> (ptr) = copy.empty() ? nullptr : copy.data();
    return copy.empty() ? 0 : size;
}
