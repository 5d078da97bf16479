#pragma once
// Which of the 32 layers meet: a symmetric 32x32 table, all layers meeting by default.
#include <array>
#include <cstdint>

namespace physics {

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  LayerMatrix();

  // Out-of-range layers never meet anything.
  bool Meets(int a, int b) const;
  // Sets both (a, b) and (b, a); out-of-range layers are ignored.
  void Set(int a, int b, bool meet);
  // The layers that meet `layer`, one bit each.
  std::uint32_t Row(int layer) const;

  friend bool operator==(const LayerMatrix&, const LayerMatrix&) = default;

 private:
  std::array<std::uint32_t, kLayers> rows_;
};

}  // namespace physics
