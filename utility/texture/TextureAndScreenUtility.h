#pragma once
// Texture and screen services of the utility library (none of which the game calls): a screenshot
// routine that crops the screen to a portrait frame and can write it as a PNG into the temporary cache
// folder, a watermark blend, and two ways to rescale a texture.
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/engine/routine/Task.h"
#include "platform/render/texture/Texture.h"

namespace render {
class Camera;
}

namespace utility {

class TextureAndScreenUtility {
 public:
  enum class WaterMarkPosition { RightTop = 0, LeftTop = 1, RightBottom = 2, LeftBottom = 3 };

  // Who receives a screenshot: the texture as the next value, then completion.
  struct Observer {
    std::function<void(std::shared_ptr<render::Texture>)> onNext;
    std::function<void()> onCompleted;
  };

  // The path of the last PNG written; empty at start, at each screenshot start and after a failed write.
  static std::string photoFilePath;

  // Waits `delay` seconds of game time and the end of the frame, then reads the portrait crop of the
  // screen into a new Rgb8 texture (crop pixels outside the screen are black), writes it when asked and
  // hands it to the observer. The token and the camera are accepted and not used.
  static engine::Routine ScreenShotRoutine(Observer observer, std::stop_token token, std::string screenShotName,
                                           int yOffect, float ratio, float delay, render::Camera* camera, bool writeToDisk);
  // The crop of a screen of that size, as the routine reads it; an empty crop and an error for a screen
  // without pixels (the routine then completes without a texture).
  struct Crop {
    int x, y, width, height;
  };
  static Crop ScreenShotCrop(int screenWidth, int screenHeight, int yOffect, float ratio);

  // Blends the watermark into the background in place (see the position's start corner) and applies it.
  static render::Texture& AddWatermark(render::Texture& background, const render::Texture& watermark, WaterMarkPosition position);
  // The same texture, resized on worker threads (bilinear when the filter is, point otherwise).
  static render::Texture& ScaleTextureUseMutilThread(render::Texture& texture, int width, int height, render::FilterMode mode);
  // A new Rgb8 texture of the source drawn through a temporary render target (a GPU blit on GL, the same
  // sampling on the CPU), wrap clamp, not uploaded. The current render target is kept.
  static std::shared_ptr<render::Texture> ScaleTextureUseEngineRenderTexture(render::Texture& source, int width, int height,
                                                                             render::FilterMode mode);
  // Writes `<temporary cache folder>/<fileName>.png`, replacing an old one. The name must be a plain file
  // name (not empty, no '/', '\\' or NUL, not "." or ".."); otherwise nothing is written. Failures are
  // logged; photoFilePath is set only after a successful write.
  static void WriteImageToDisk(const std::string& fileName, const render::Texture& image);

  // $XDG_CACHE_HOME/murlo/temp, else ~/.cache/murlo/temp, made on first use; tests set their own.
  static std::filesystem::path TemporaryCacheFolder();
  static void SetTemporaryCacheFolder(std::filesystem::path folder);
};

}  // namespace utility
