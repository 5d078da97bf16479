/*
 * Keeps the table of layers that meet as one 32-bit row per layer. Writes set both mirrored bits,
 * so a read needs just one row.
 */
#include "platform/physics/LayerMatrix.h"

namespace physics {
namespace {
bool InRange(int layer) { return layer >= 0 && layer < LayerMatrix::kLayers; }
}  // namespace

LayerMatrix::LayerMatrix() { rows_.fill(kAllLayers); }

bool LayerMatrix::Meets(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return false;
  return (rows_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

void LayerMatrix::Set(int a, int b, bool meet) {
  if (!InRange(a) || !InRange(b)) return;
  const std::uint32_t bitB = 1u << b;
  const std::uint32_t bitA = 1u << a;
  // When a equals b, both references name one row and the same bit is written twice, which does no
  // harm.
  auto& rowA = rows_[static_cast<std::size_t>(a)];
  auto& rowB = rows_[static_cast<std::size_t>(b)];
  rowA = meet ? (rowA | bitB) : (rowA & ~bitB);
  rowB = meet ? (rowB | bitA) : (rowB & ~bitA);
}

std::uint32_t LayerMatrix::Row(int layer) const { return InRange(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u; }

}  // namespace physics
