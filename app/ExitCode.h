#pragma once
// murlo's exit codes, one table.
namespace app {

enum class ExitCode : int {
  Done = 0,              // finished, also after Application::Quit()
  FrameLimit = 1,        // the frame limit came first: a hang fails instead of sticking
  BadOption = 2,
  DataFolderRefused = 3, // the data folder cannot be used or is in use
  ContentErrors = 4,
  ScreenshotFailed = 5,
};

inline int ToInt(ExitCode code) { return static_cast<int>(code); }

}  // namespace app
