#pragma once
// Start-up and shutdown of the SOAP runtime: the two registry halves (InvRegistry.h, RemClassRegistry.h)
// are created, the remotable half with the built-in XML types, before the contract modules register, and
// destroyed with all their entries after them. An accessor that finds its half missing creates it.
namespace SoapRuntime {
void Initialize();
void Finalize();
} // namespace SoapRuntime
