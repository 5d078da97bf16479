/*
 * Looks in the Linux process status for a tracer and raises SIGTRAP only when there is one,
 * because the signal's default action would end an untraced process.
 */
#include "framework/DebugBreak.h"

#ifdef MURLO_DEBUG_BUILD
#include <csignal>
#include <fstream>
#include <string>
#endif

namespace framework {

#ifdef MURLO_DEBUG_BUILD
namespace {
bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("TracerPid:", 0) == 0) {
      const std::string pid = line.substr(10);
      // A value of "\t0" holds only skipped characters and gives false; "\t1234" stops at the 1
      // and gives true.
      return pid.find_first_not_of(" \t0") != std::string::npos;
    }
  }
  return false;
}
}  // namespace

void DebugBreakIfAttached() {
  if (DebuggerAttached()) std::raise(SIGTRAP);
}
#else
void DebugBreakIfAttached() {}
#endif

}  // namespace framework
