#include "StateChunkRequests.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Module-wide rather than per instance: a state call takes milliseconds, and
// no instance's call waits for anything but another state call.
std::mutex stateCalls;

// The copies handed to saving hosts, one per instance and thread, guarded by
// stateCalls.
using CopyKey = std::pair<const AEffect*, std::thread::id>;
std::map<CopyKey, std::vector<char>> savedCopies;
} // namespace

intptr_t answerStateChunkRequest (AEffectDispatcherProc framework, AEffect* effect, int opcode, int index,
                                  intptr_t value, void* ptr, float opt)
{
    const std::lock_guard<std::mutex> oneAtATime (stateCalls);

    if (opcode != effGetChunk || ptr == nullptr)
        return framework (effect, opcode, index, value, ptr, opt);

    void* data = nullptr;
    const auto size = framework (effect, opcode, index, value, &data, opt);
    auto& copy = savedCopies[{ effect, std::this_thread::get_id() }];
    if (data == nullptr || size <= 0)
        copy.clear();
    else
        copy.assign (static_cast<const char*> (data), static_cast<const char*> (data) + size);

    *static_cast<void**> (ptr) = copy.empty() ? nullptr : copy.data();
    return copy.empty() ? 0 : size;
}

void forgetStateChunks (const AEffect* effect)
{
    const std::lock_guard<std::mutex> oneAtATime (stateCalls);
    for (auto it = savedCopies.begin(); it != savedCopies.end();)
        it = it->first.first == effect ? savedCopies.erase (it) : std::next (it);
}
