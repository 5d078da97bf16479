// `murlo --screenshot FILE` as a person runs it, without a display: a PNG of the configured size that is
// not one flat colour; no GL context or an unwritable path gives exit code 5 and leaves no file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/RenderImage.h"
#include "tests/support/TempFolder.h"

namespace render::test {
namespace {

// Runs the real program through a shell and judges it from outside: by its exit code, its printed
// text and the files it leaves. Murlo() builds the command line, collects the output and hands
// both back in this struct; the tests give it a temporary folder to write in. Exit code 0 means a
// picture was written, 5 that the screenshot failed and 2 that the options were bad.
struct CommandRun {
  // Stays −1 when the pipe cannot be opened, which matches none of the codes the tests expect.
  int exitCode = -1;
  std::string output;
};

// Single quotes keep spaces and shell characters literal; the text itself must not contain a
// single quote.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs murlo with no display in its environment. Without the leak checker: its stop-the-world pass
// crashes over the software GL driver's threads at exit (a sanitizer runtime fault, not a leak); the
// headless runs keep it on.
CommandRun Murlo(const std::string& arguments, const std::string& environment = "") {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " + environment + " " +
                              Quoted(MURLO_PROGRAM) + " " + arguments + " 2>&1";
  CommandRun run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A fresh data folder when murlo takes one.
std::string DataDir(const testsupport::TempFolder& folder) {
  // Asks the program once per test process and remembers the answer, so later calls do not start
  // it again.
  static const bool takesDataDir = Murlo("--help").output.find("--data-dir") != std::string::npos;
  return takesDataDir ? "--data-dir " + Quoted((folder / "data").string()) + " " : "";
}

std::set<std::string> Files(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(ScreenshotCommand, WritesAPngOfTheConfiguredSizeThatIsNotOneColour) {
  // Frame 400 is on the arena: the lobby has no page to draw yet.
  testsupport::TempFolder folder("murlo-shot");
  const std::string file = (folder / "out.png").string();
  const CommandRun run = Murlo(DataDir(folder) + "--screenshot " + Quoted(file) + " --size 90x160 --frames 400 --seed 1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(file + "\n"), std::string::npos) << "the path is printed: " << run.output;
  const testsupport::DecodedImage image = testsupport::DecodePngFile(file);
  ASSERT_EQ(image.width, 90);
  ASSERT_EQ(image.height, 160);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const engine::Color32 c = image.At(x, y);
      colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
    }
  }
  EXPECT_GT(colours.size(), 1u);
  EXPECT_EQ(Files(folder.Path()).count("out.png"), 1u);
}

TEST(ScreenshotCommand, WithoutAGlContextExitsFiveAndWritesNothing) {
  testsupport::TempFolder folder("murlo-shot");
  const std::string file = (folder / "out.png").string();
  // No EGL vendor: glvnd finds no driver, as on a machine without Mesa.
  const CommandRun run = Murlo(DataDir(folder) + "--screenshot " + Quoted(file) + " --size 16x16 --frames 2",
                        "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json");
  EXPECT_EQ(run.exitCode, 5) << run.output;
  EXPECT_NE(run.output.find("screenshot failed"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ScreenshotCommand, AnUnwritablePathExitsFiveAndLeavesNoFileBehind) {
  testsupport::TempFolder folder("murlo-shot");
  std::filesystem::create_directory(folder / "taken");  // a folder where the file should go
  // Taken after "taken" is created, so that folder counts as already there.
  const std::set<std::string> before = Files(folder.Path());
  // Two ways to fail: the path is itself a folder, or its parent folder does not exist.
  for (const std::string& file : {(folder / "taken").string(), (folder / "missing" / "out.png").string()}) {
    const CommandRun run = Murlo(DataDir(folder) + "--screenshot " + Quoted(file) + " --size 16x16 --frames 2");
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
  }
  std::set<std::string> after = Files(folder.Path());
  // The program may create its data folder here, which is no leftover of the screenshot. Erasing a
  // name that is not in the set does nothing.
  after.erase("data");
  EXPECT_EQ(after, before) << "a temporary file was left behind";
}

TEST(ScreenshotCommand, BadSizesAndComputeModesAreBadOptions) {
  for (const char* arguments : {"--size 0x10", "--size 10", "--size 10x", "--size axb", "--compute fast", "--screenshot"}) {
    EXPECT_EQ(Murlo(arguments).exitCode, 2) << arguments;
  }
}

}  // namespace
}  // namespace render::test
