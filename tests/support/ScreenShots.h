#pragma once
// Pictures of screens for a person to look at: PNGs through the driver's EGL screenshot, written into
// $MURLO_SHOTS_DIR when it is set, else into shots/ in the build tree. The path is printed.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

class UiDriver;

class ScreenShots {
 public:
  static std::filesystem::path Folder();
  // `written` receives the file's path.
  static ::testing::AssertionResult Write(UiDriver& driver, const std::string& name, std::filesystem::path* written = nullptr);
};

}  // namespace testsupport
