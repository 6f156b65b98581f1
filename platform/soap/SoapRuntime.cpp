/*
 * Holds the two registry halves in file-level pointers, which the accessors fill on first use and
 * Finalize empties.
 */
#include "platform/soap/SoapRuntime.h"

#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

namespace {
std::unique_ptr<TInvokableClassRegistry> g_invRegistry;
std::unique_ptr<TRemotableClassRegistry> g_remRegistry;
} // namespace

TInvokableClassRegistry &InvRegistry()
{
    if (!g_invRegistry)
        g_invRegistry = std::make_unique<TInvokableClassRegistry>();
    return *g_invRegistry;
}

TRemotableClassRegistry &RemClassRegistry()
{
    if (!g_remRegistry)
        g_remRegistry = std::make_unique<TRemotableClassRegistry>();
    return *g_remRegistry;
}

namespace SoapRuntime {

void Initialize()
{
    InvRegistry();
    RemClassRegistry();
}

void Finalize()
{
    // The invokable half goes first; an accessor called after this builds a new half without the
    // earlier registrations.
    g_invRegistry.reset();
    g_remRegistry.reset();
}

} // namespace SoapRuntime
