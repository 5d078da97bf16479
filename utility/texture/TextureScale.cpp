/*
 * Resamples a texture on the CPU. The pixels are copied out, the step between source samples is
 * worked out for each axis, and the result rows are divided among threads that run one of the two
 * slice functions. Both slice functions read the same source array and write only their own rows,
 * so no locking is needed. The texture is resized and filled only after every slice has finished.
 */
#include "utility/texture/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Error.h"

namespace utility {
namespace {

using engine::Color;

// Shared by all slices of one call. The two arrays are held by reference, so they must outlive
// every thread that uses the job.
struct Job {
  const std::vector<Color>& texColors;
  std::vector<Color>& newColors;
  int w;   // source width
  int h;   // source height
  int w2;  // new width
  float ratioX;
  float ratioY;
};

void PointSlice(const Job& job, int start, int end) {
  const auto count = static_cast<long long>(job.texColors.size());
  for (int y = start; y < end; ++y) {
    // The source row is cut to a whole number before it is multiplied by the width. With 3 rows
    // scaled to 2, ratioY is 1.5 and y = 1 gives row 1; keeping the fraction would start the read
    // half a row further on.
    const long long row = static_cast<long long>(job.ratioY * static_cast<float>(y)) * job.w;
    const long long thisY = static_cast<long long>(y) * job.w2;
    for (int x = 0; x < job.w2; ++x) {
      const long long index = static_cast<long long>(static_cast<float>(row) + job.ratioX * static_cast<float>(x));
      // The clamp keeps a float product that rounds up at the far end inside the source array.
      job.newColors[static_cast<std::size_t>(thisY + x)] = job.texColors[static_cast<std::size_t>(std::clamp(index, 0LL, count - 1))];
    }
  }
}

void BilinearSlice(const Job& job, int start, int end) {
  for (int y = start; y < end; ++y) {
    const int yFloor = std::min(static_cast<int>(std::floor(static_cast<float>(y) * job.ratioY)), job.h - 1);
    // The next row and column are clamped to the last ones: a 1-wide source has no neighbour to read.
    const int yNext = std::min(yFloor + 1, job.h - 1);
    const std::size_t y1 = static_cast<std::size_t>(yFloor) * static_cast<std::size_t>(job.w);
    const std::size_t y2 = static_cast<std::size_t>(yNext) * static_cast<std::size_t>(job.w);
    const std::size_t yw = static_cast<std::size_t>(y) * static_cast<std::size_t>(job.w2);
    // The fraction left after the floor is the blend weight between the two rows: a source
    // position of 2.625 mixes rows 2 and 3 with weight 0.625.
    const float yLerp = static_cast<float>(y) * job.ratioY - static_cast<float>(yFloor);
    for (int x = 0; x < job.w2; ++x) {
      const int xFloor = std::min(static_cast<int>(std::floor(static_cast<float>(x) * job.ratioX)), job.w - 1);
      const auto x1 = static_cast<std::size_t>(xFloor);
      const auto x2 = static_cast<std::size_t>(std::min(xFloor + 1, job.w - 1));
      const float xLerp = static_cast<float>(x) * job.ratioX - static_cast<float>(xFloor);
      const Color bottom = Color::LerpUnclamped(job.texColors[y1 + x1], job.texColors[y1 + x2], xLerp);
      const Color top = Color::LerpUnclamped(job.texColors[y2 + x1], job.texColors[y2 + x2], xLerp);
      job.newColors[yw + static_cast<std::size_t>(x)] = Color::LerpUnclamped(bottom, top, yLerp);
    }
  }
}

}  // namespace

void TextureScale::Point(render::Texture& texture, int newWidth, int newHeight) {
  ThreadedScale(texture, newWidth, newHeight, false);
}

void TextureScale::Bilinear(render::Texture& texture, int newWidth, int newHeight) {
  ThreadedScale(texture, newWidth, newHeight, true);
}

void TextureScale::ThreadedScale(render::Texture& texture, int newWidth, int newHeight, bool bilinear, int workers) {
  if (newWidth < 1 || newHeight < 1 || newWidth > render::Texture::kMaxSize || newHeight > render::Texture::kMaxSize) {
    throw engine::Error("TextureScale: the new size " + std::to_string(newWidth) + "x" + std::to_string(newHeight) +
                        " is out of range");
  }
  const std::vector<Color> texColors = texture.GetRegion();
  std::vector<Color> newColors(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
  const int w = texture.Width(), h = texture.Height();
  Job job{texColors, newColors, w, h, newWidth, 0.0f, 0.0f};
  if (bilinear) {
    // The step spans w - 1 intervals, so 4 columns scaled to 8 give 0.375 and the last sample lies
    // at 2.625. For a source 1 wide the inner division yields infinity and the ratio becomes 0, so
    // every sample reads column 0.
    job.ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(w - 1));
    job.ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(h - 1));
  } else {
    job.ratioX = static_cast<float>(w) / static_cast<float>(newWidth);
    job.ratioY = static_cast<float>(h) / static_cast<float>(newHeight);
  }
  auto work = [&job, bilinear](int start, int end) {
    if (bilinear) {
      BilinearSlice(job, start, end);
    } else {
      PointSlice(job, start, end);
    }
  };

  const int processors = workers > 0 ? workers : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const int cores = std::min(processors, newHeight);
  if (cores > 1) {
    // The calling thread takes the last slice along with the remainder: 10 rows on 4 workers give
    // three slices of 2 rows and a last one of 4.
    const int slice = newHeight / cores;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(cores - 1));
    for (int i = 0; i < cores - 1; ++i) threads.emplace_back(work, slice * i, slice * (i + 1));
    work(slice * (cores - 1), newHeight);
    // The threads refer to locals of this function, so they must end before it goes on.
    for (std::thread& t : threads) t.join();
  } else {
    work(0, newHeight);
  }

  // texColors is a copy, so changing the size here cannot disturb the source pixels.
  texture.Resize(newWidth, newHeight);
  texture.SetRegion(newColors);
  texture.Upload();
}

}  // namespace utility
