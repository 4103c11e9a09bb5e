// The module's VST 2.4 entry point. The framework makes the plug-in and
// answers the host's requests; the few the module answers itself pass a
// dispatcher of its own placed in front of the framework's.
#include "PinProperties.h"
#include "StateChunkRequests.h"

#include <atomic>

// The framework's entry point, under the name it is compiled with here
// (processor/PluginModule.cmake).
extern "C" AEffect* juceVSTPluginMain (audioMasterCallback host);

namespace
{
// The framework answers every instance with the same function.
std::atomic<AEffectDispatcherProc> frameworkDispatcher { nullptr };

intptr_t dispatch (AEffect* effect, int opcode, int index, intptr_t value, void* const ptr, float opt)
{
    const auto framework = frameworkDispatcher.load();

    if (opcode == effGetInputProperties || opcode == effGetOutputProperties)
        return answerPinProperties (framework, effect, opcode, index, value, ptr, opt);

    if (opcode == effGetChunk || opcode == effSetChunk)
        return answerStateChunkRequest (framework, effect, opcode, index, value, ptr, opt);

    if (opcode == effClose)
        forgetStateChunks (effect);

    return framework (effect, opcode, index, value, ptr, opt);
}
} // namespace

// Hosts that look for the older name "main" get this function as well (a
// linker definition).
extern "C" __attribute__ ((visibility ("default"))) AEffect* VSTPluginMain (audioMasterCallback host)
{
    auto* effect = juceVSTPluginMain (host);

    if (effect != nullptr)
    {
        frameworkDispatcher = effect->dispatcher;
        effect->dispatcher = dispatch;
    }
    return effect;
}
