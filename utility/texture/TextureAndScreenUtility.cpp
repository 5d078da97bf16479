#include "utility/texture/TextureAndScreenUtility.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/engine/core/Log.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/scene/Screen.h"
#include "platform/render/texture/Png.h"
#include "platform/render/texture/RenderTarget.h"
#include "utility/texture/TextureScale.h"
#include "utility/time/Yielders.h"

namespace utility {
namespace {

using render::Texture;

// Guards the path behind FolderOverride; hold it for each use of that reference.
std::mutex folderMutex;
std::filesystem::path& FolderOverride() {
  static std::filesystem::path folder;
  return folder;
}

bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 keeps the NUL in the set; without it the string would end after the backslash. A
  // separator would let the name point outside the cache folder.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::string TextureAndScreenUtility::photoFilePath;

std::filesystem::path TextureAndScreenUtility::TemporaryCacheFolder() {
  std::filesystem::path folder;
  {
    std::lock_guard lock(folderMutex);
    // Copied under the lock, so the environment and disk work below runs without holding it.
    folder = FolderOverride();
  }
  if (folder.empty()) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. With neither variable set, the folder is
    // .cache/murlo/temp under the working directory.
    if (cache != nullptr && *cache != '\0') {
      folder = std::filesystem::path(cache) / "murlo" / "temp";
    } else {
      folder = std::filesystem::path(home != nullptr ? home : ".") / ".cache" / "murlo" / "temp";
    }
  }
  // A failure here is not reported; the folder is returned anyway, and a later write into it fails
  // and is logged.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void TextureAndScreenUtility::SetTemporaryCacheFolder(std::filesystem::path folder) {
  std::lock_guard lock(folderMutex);
  FolderOverride() = std::move(folder);
}

namespace {

// A screen with no pixels has no crop (and its width would divide by zero).
bool LogEmptyScreen(const char* operation, int screenWidth, int screenHeight) {
  if (screenWidth >= 1 && screenHeight >= 1) return false;
  engine::Log::Error(std::string(operation) + ": the screen is " + std::to_string(screenWidth) + "x" +
                     std::to_string(screenHeight) + " pixels; no screenshot");
  return true;
}

}  // namespace

TextureAndScreenUtility::Crop TextureAndScreenUtility::ScreenShotCrop(int screenWidth, int screenHeight, int yOffect, float ratio) {
  if (LogEmptyScreen("ScreenShotCrop", screenWidth, screenHeight)) return {0, 0, 0, 0};
  const int width = screenHeight / screenWidth < 2 ? static_cast<int>(static_cast<float>(screenHeight) / 1.77f) : screenWidth;
  const int height = static_cast<int>(ratio * static_cast<float>(width));
  const int half = screenHeight / 2;
  yOffect = std::clamp(yOffect, -half, half);
  return {screenWidth / 2 - width / 2, screenHeight / 2 - height / 2 + yOffect, width, height};
}

engine::Routine TextureAndScreenUtility::ScreenShotRoutine(Observer observer, std::stop_token /*token*/,
                                                           std::string screenShotName, int yOffect, float ratio,
                                                           float delay, render::Camera* /*camera*/, bool writeToDisk) {
  photoFilePath.clear();
  co_await Yielders::GetWaitForSeconds(delay);
  co_await Yielders::EndOfFrame();
  const int screenWidth = render::Screen::Width();
  const int screenHeight = render::Screen::Height();
  if (LogEmptyScreen("ScreenShotRoutine", screenWidth, screenHeight)) {
    if (observer.onCompleted) observer.onCompleted();
    co_return;
  }
  const Crop crop = ScreenShotCrop(screenWidth, screenHeight, yOffect, ratio);
  if (crop.width < 1 || crop.height < 1) {
    engine::Log::Error("ScreenShotRoutine: the crop of this screen is empty");
    if (observer.onCompleted) observer.onCompleted();
    co_return;
  }
  auto texture = std::make_shared<Texture>(crop.width, crop.height, render::TextureFormat::Rgb8, false);
  texture->ReadBack({crop.x, crop.y, crop.width, crop.height}, 0, 0);
  texture->Upload();
  if (writeToDisk) WriteImageToDisk(screenShotName, *texture);
  if (observer.onNext) observer.onNext(texture);
  if (observer.onCompleted) observer.onCompleted();
}

void TextureAndScreenUtility::WriteImageToDisk(const std::string& fileName, const Texture& image) {
  photoFilePath.clear();
  if (!PlainFileName(fileName)) {
    engine::Log::Error("WriteImageToDisk: \"" + fileName + "\" is not a plain file name; nothing written");
    return;
  }
  const std::filesystem::path path = TemporaryCacheFolder() / (fileName + ".png");
  std::error_code ec;
  // Removed first, so a failed write does not leave the earlier picture under this name. A missing
  // file is no error.
  std::filesystem::remove(path, ec);
  std::string error;
  if (!render::WritePngFile(path, image, error)) {
    engine::Log::Error("WriteImageToDisk: " + error);
    return;
  }
  photoFilePath = path.string();
}

Texture& TextureAndScreenUtility::AddWatermark(Texture& background, const Texture& watermark, WaterMarkPosition position) {
  int a = 0, b = 0;
  switch (position) {
    case WaterMarkPosition::RightTop:
      a = 0;
      b = background.Height() - watermark.Height();
      break;
    case WaterMarkPosition::LeftTop:
      a = background.Width() - watermark.Width();
      b = background.Height() - watermark.Height();
      break;
    case WaterMarkPosition::RightBottom:
      a = 0;
      b = 0;
      break;
    case WaterMarkPosition::LeftBottom:
      a = background.Width() - watermark.Width();
      b = 0;
      break;
  }
  // A start left of or below the background writes nothing there; the blend runs on to its top right.
  for (int x = std::max(a, 0); x < background.Width(); ++x) {
    for (int y = std::max(b, 0); y < background.Height(); ++y) {
      // Subtracting the start turns a background position into a mark position: a mark 20 wide
      // starting at 80 reads column 0 at x = 80. If the start is -20, the loop begins at x = 0 and
      // reads column 20.
      const engine::Color mark = watermark.GetPixel(x - a, y - b);
      // The mark's alpha is the weight: 0 keeps the background pixel, 1 replaces it.
      background.SetPixel(x, y, engine::Color::Lerp(background.GetPixel(x, y), mark, mark.a));
    }
  }
  background.Upload();
  return background;
}

Texture& TextureAndScreenUtility::ScaleTextureUseMutilThread(Texture& texture, int width, int height, render::FilterMode mode) {
  TextureScale::ThreadedScale(texture, width, height, mode == render::FilterMode::Bilinear);
  return texture;
}

std::shared_ptr<Texture> TextureAndScreenUtility::ScaleTextureUseEngineRenderTexture(Texture& source, int width, int height,
                                                                                     render::FilterMode mode) {
  // Sets how the blit samples the source; the source keeps this filter after the call.
  source.SetFilter(mode);
  source.Upload(true);
  auto target = std::make_shared<render::RenderTarget>(width, height, 32);
  target->Create();
  const std::shared_ptr<render::RenderTarget> previous = render::RenderTarget::Current();
  // ReadBack takes its pixels from the current target, so it has to come after the blit and before
  // the previous target is restored.
  render::RenderTarget::SetCurrent(target);
  render::RenderWorld::Current().Device().Blit(source, *target);
  auto result = std::make_shared<Texture>(width, height, render::TextureFormat::Rgb8, false);
  result->ReadBack({0, 0, width, height}, 0, 0);
  result->SetWrap(render::WrapMode::Clamp);
  // Left current, the temporary target would be what a later screen read reads.
  render::RenderTarget::SetCurrent(previous);
  // Released only once its pixels are copied and it is no longer current.
  target->Release();
  return result;
}

}  // namespace utility
