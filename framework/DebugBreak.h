#pragma once
// Asks an attached debugger to stop here. Nothing outside debug builds; in debug builds only when a
// debugger is attached.
namespace framework {

void DebugBreakIfAttached();

}  // namespace framework
