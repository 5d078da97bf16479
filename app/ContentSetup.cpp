/*
 * Picks the content folder, has ContentLoader read it and turns the result into start-up output.
 * Warnings and errors go to stderr, the summary goes through the caller's printer. An empty return
 * lets start-up go on; a value is the exit code to stop with.
 */
#include "app/ContentSetup.h"

#include <cstdio>

#include "app/ExitCode.h"
#include "content/load/ContentLoader.h"

namespace app {

std::optional<int> ContentSetup::Load(const Options& options, const Printer& print) {
  const std::filesystem::path folder =
      options.contentDir ? std::filesystem::path(*options.contentDir) : content::ContentLoader::DefaultFolder();
  const content::ContentLoadResult result = content::ContentLoader::LoadFolder(folder);
  for (const std::string& warning : result.warnings) std::fprintf(stderr, "murlo: content warning: %s\n", warning.c_str());
  // Warnings alone do not stop the run. result.content is read only after this check.
  if (!result.Ok()) {
    for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::fprintf(stderr, "murlo: %zu content error(s) in %s\n", result.errors.size(), folder.string().c_str());
    return ToInt(ExitCode::ContentErrors);
  }
  // The songs setting can be null, which counts as 0 songs.
  print("content: " + folder.string() + " (" + std::to_string(result.content->player.playMode.size()) + " modes, " +
        std::to_string(result.content->songs.setting ? result.content->songs.setting->backgroundMusics.size() : 0) +
        " songs, " + std::to_string(result.content->placeholders.size()) + " placeholders)");
  return std::nullopt;
}

}  // namespace app
