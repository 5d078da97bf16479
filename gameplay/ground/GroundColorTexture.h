#pragma once
// The texture with one texel per cell that shows the grid: R the colour code (colour + 1) * 0.1, G and B
// a hit's flash fading at their rates per second, A the wall height. The processor path writes an Rgba4
// texture every `viewUpdateEverFrame` frames; the compute path dispatches "CSMain" every frame into an
// 8-bit random-write target. Also holds the sweep's read-back texture and its render target.
#include <memory>
#include <vector>

#include "gameplay/ground/GroundTexturePath.h"
#include "platform/engine/math/Vec4.h"

namespace render {
class ComputeProgram;
class RenderTarget;
class StructuredBuffer;
class Texture;
}  // namespace render

namespace gameplay {

class GroundGrid;
class ShaderProptiesController;

class GroundColorTexture {
 public:
  GroundColorTexture();
  ~GroundColorTexture();
  GroundColorTexture(const GroundColorTexture&) = delete;
  GroundColorTexture& operator=(const GroundColorTexture&) = delete;

  float vertexAnimInterval = 0.02f;
  float colorInstensityDecayInterval = 0.02f;
  float wallHeightInterval = 0.05f;
  int viewUpdateEverFrame = 3;

  // New textures for an X x Y grid on the chosen path, published as _GlobalGroundInfoTex with
  // _GlobalGroundRange (X, Y, 0, 0); the sweep's targets are X x Y, or X x 1 for the box sweep.
  void Generate(int x, int y, bool compute, bool sphereSweep, ShaderProptiesController* globals);
  bool UsesCompute() const { return compute_; }
  int Width() const { return x_; }
  int Height() const { return y_; }

  // A hit's flash: G and B of the cell to 1.
  void Flash(int x, int y);
  // Compute path, every frame: R of every cell, then the dispatch; the flashes last one frame.
  void FillCompute(const GroundGrid& grid, float deltaTime);
  // Processor path, on frames that are multiples of viewUpdateEverFrame.
  void FillProcessor(const GroundGrid& grid, long long frame, float deltaTime);

  const std::shared_ptr<render::Texture>& ProcessorTexture() const { return texture_; }
  const std::shared_ptr<render::RenderTarget>& ComputeTarget() const { return target_; }
  const std::shared_ptr<render::Texture>& ReadBackTexture() const { return readBack_; }
  const std::shared_ptr<render::RenderTarget>& ColorTarget() const { return colorTarget_; }
  // The processor path's float G and B of a cell.
  float Vertex(int x, int y) const;
  float Intensity(int x, int y) const;
  // The compute path's fade state (G, B, A in y, z, w).
  engine::Vec4 ComputeState(int x, int y);
  // Whether the last compute dispatch ran on the GPU.
  bool LastRanOnGpu() const;

  static float ColorCode(int color) { return static_cast<float>(color + 1) * 0.1f; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x + y * x_); }

  int x_ = 0;
  int y_ = 0;
  bool compute_ = false;
  // Processor path
  std::shared_ptr<render::Texture> texture_;
  std::vector<float> vertex_, instensity_, wallHeight_;
  // Compute path
  std::unique_ptr<render::ComputeProgram> program_;
  int kernel_ = -1;
  std::shared_ptr<render::RenderTarget> target_;
  std::vector<engine::Vec4> colorArray_;
  std::shared_ptr<render::StructuredBuffer> colors_;
  std::shared_ptr<render::StructuredBuffer> state_;
  // The sweep's
  std::shared_ptr<render::Texture> readBack_;
  std::shared_ptr<render::RenderTarget> colorTarget_;
};

}  // namespace gameplay
