#pragma once
// SIGINT and SIGTERM become Application::Quit() at the next frame, so an interrupted run still shuts
// down in order and saves. The handler only sets a flag.
namespace app {

class QuitSignals {
 public:
  static void Install();
  // True once a signal came; the main loop then asks the engine to quit.
  static bool Pending();
};

}  // namespace app
