#include "gameplay/ground/GroundColorTexture.h"

#include <algorithm>
#include <cstring>

#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "gameplay/ground/GroundGrid.h"
#include "gameplay/ground/GroundInfoKernel.h"
#include "platform/engine/math/Color.h"
#include "platform/render/compute/ComputeProgram.h"
#include "platform/render/compute/StructuredBuffer.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"

namespace gameplay {
namespace {

using Property = ShaderProptiesController::ShaderProperty;

template <class T>
void PointClamp(T& texture) {
  texture.SetFilter(render::FilterMode::Point);
  texture.SetWrap(render::WrapMode::Clamp);
}

std::shared_ptr<render::RenderTarget> MakeTarget(int x, int y, bool randomWrite) {
  auto target = std::make_shared<render::RenderTarget>(x, y, 0);
  PointClamp(*target);
  target->SetRandomWrite(randomWrite);
  target->Create();
  return target;
}

}  // namespace

GroundColorTexture::GroundColorTexture() = default;
GroundColorTexture::~GroundColorTexture() = default;

void GroundColorTexture::Generate(int x, int y, bool compute, bool sphereSweep, ShaderProptiesController* globals) {
  x_ = std::max(0, x);
  y_ = std::max(0, y);
  compute_ = compute;
  texture_.reset();
  target_.reset();
  colors_.reset();
  state_.reset();
  const std::size_t cells = static_cast<std::size_t>(x_) * static_cast<std::size_t>(y_);
  vertex_.assign(cells, 0.0f);
  instensity_.assign(cells, 0.0f);
  wallHeight_.assign(cells, 0.0f);
  colorArray_.assign(cells, engine::Vec4());
  if (cells == 0) return;
  if (compute_) {
    target_ = MakeTarget(x_, y_, true);
    if (!program_) {
      program_ = GroundInfoKernel::MakeProgram();
      kernel_ = program_->FindKernel("CSMain");
    }
    program_->SetTexture(kernel_, "Result", target_);
    program_->SetFloat("vertexAnimInterval", vertexAnimInterval);
    program_->SetFloat("colorInstensityDecayInterval", colorInstensityDecayInterval);
    program_->SetFloat("wallHeightInterval", wallHeightInterval);
    program_->SetFloat("width", static_cast<float>(x_));
    program_->SetFloat("height", static_cast<float>(y_));
    colors_ = std::make_shared<render::StructuredBuffer>(static_cast<int>(cells), 16);
    state_ = std::make_shared<render::StructuredBuffer>(static_cast<int>(cells), 16);
    state_->SetData(colorArray_);
    program_->SetBuffer(kernel_, "colors", colors_);
    program_->SetBuffer(kernel_, "state", state_);
  } else {
    texture_ = std::make_shared<render::Texture>(x_, y_, render::TextureFormat::Rgba4, false);
    PointClamp(*texture_);
  }
  const int sweepRows = sphereSweep ? y_ : 1;
  readBack_ = std::make_shared<render::Texture>(x_, sweepRows, render::TextureFormat::Rgb8, false);
  PointClamp(*readBack_);
  colorTarget_ = MakeTarget(x_, sweepRows, false);
  if (globals != nullptr) {
    if (compute_) {
      globals->SetGlobalTexture(Property::_GlobalGroundInfoTex, target_);
    } else {
      globals->SetGlobalTexture(Property::_GlobalGroundInfoTex, texture_);
    }
    globals->SetGlobalVector(Property::_GlobalGroundRange,
                             {static_cast<float>(x_), static_cast<float>(y_), 0.0f, 0.0f});
  }
}

void GroundColorTexture::Flash(int x, int y) {
  if (x < 0 || y < 0 || x >= x_ || y >= y_) return;
  const std::size_t i = Index(x, y);
  vertex_[i] = 1.0f;
  instensity_[i] = 1.0f;
  colorArray_[i].y = 1.0f;
  colorArray_[i].z = 1.0f;
}

void GroundColorTexture::FillCompute(const GroundGrid& grid, float deltaTime) {
  if (!target_ || grid.X() != x_ || grid.Y() != y_) return;
  for (int y = 0; y < y_; ++y) {
    for (int x = 0; x < x_; ++x) colorArray_[Index(x, y)].x = ColorCode(grid.Color(x, y));
  }
  colors_->SetData(colorArray_);
  program_->SetFloat("Time", deltaTime);
  program_->Dispatch(kernel_, x_, y_, 1);
  for (engine::Vec4& c : colorArray_) c.y = c.z = c.w = 0.0f;
}

void GroundColorTexture::FillProcessor(const GroundGrid& grid, long long frame, float deltaTime) {
  if (!texture_ || grid.X() != x_ || grid.Y() != y_) return;
  const int every = std::max(1, viewUpdateEverFrame);
  if (frame % every != 0) return;
  const float step = deltaTime * static_cast<float>(every);
  for (int x = 0; x < x_; ++x) {
    for (int y = 0; y < y_; ++y) {
      const std::size_t i = Index(x, y);
      texture_->SetPixel(x, y, engine::Color(ColorCode(grid.Color(x, y)), vertex_[i], instensity_[i], wallHeight_[i]));
      vertex_[i] = std::clamp(vertex_[i] - vertexAnimInterval * step, 0.0f, 1.0f);
      instensity_[i] = std::clamp(instensity_[i] - colorInstensityDecayInterval * step, 0.0f, 1.0f);
      wallHeight_[i] = std::clamp(wallHeight_[i] - wallHeightInterval * step, 0.0f, 1.0f);
    }
  }
  texture_->Upload(false);
}

float GroundColorTexture::Vertex(int x, int y) const {
  return x >= 0 && y >= 0 && x < x_ && y < y_ ? vertex_[Index(x, y)] : 0.0f;
}

float GroundColorTexture::Intensity(int x, int y) const {
  return x >= 0 && y >= 0 && x < x_ && y < y_ ? instensity_[Index(x, y)] : 0.0f;
}

engine::Vec4 GroundColorTexture::ComputeState(int x, int y) {
  if (!state_ || x < 0 || y < 0 || x >= x_ || y >= y_) return {};
  const std::vector<std::uint8_t>& bytes = state_->ReadBytes();
  engine::Vec4 v;
  std::memcpy(&v, bytes.data() + Index(x, y) * sizeof(engine::Vec4), sizeof(engine::Vec4));
  return v;
}

bool GroundColorTexture::LastRanOnGpu() const { return program_ && program_->LastRanOnGpu(); }

}  // namespace gameplay
