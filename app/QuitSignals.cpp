/*
 * The handler and the main loop share one flag that is never cleared, so a second signal changes
 * nothing.
 */
#include "app/QuitSignals.h"

#include <signal.h>

namespace app {
namespace {

volatile sig_atomic_t gQuitSignal = 0;

extern "C" void OnQuitSignal(int /*signal*/) { gQuitSignal = 1; }

}  // namespace

void QuitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // System calls that can be restarted resume after the handler and do not fail with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::Pending() { return gQuitSignal != 0; }

}  // namespace app
