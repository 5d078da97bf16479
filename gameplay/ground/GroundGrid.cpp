#include "gameplay/ground/GroundGrid.h"

#include <algorithm>

namespace gameplay {

void GroundGrid::Resize(int x, int y) {
  if (x <= 0 || y <= 0) x = y = 0;
  x_ = x;
  y_ = y;
  const auto cells = static_cast<std::size_t>(x) * static_cast<std::size_t>(y);
  colors_.assign(cells, kNoColor);
  available_.assign(cells, 1);
  cellsPerColor_.fill(0);
}

void GroundGrid::Clear() {
  std::fill(colors_.begin(), colors_.end(), kNoColor);
  std::fill(available_.begin(), available_.end(), 1);
  cellsPerColor_.fill(0);
}

int GroundGrid::Color(int x, int y) const { return Contains(x, y) ? colors_[Index(x, y)] : kNoColor; }

bool GroundGrid::Available(int x, int y) const { return Contains(x, y) && available_[Index(x, y)] != 0; }

bool GroundGrid::SetColor(int x, int y, int color) {
  if (!Contains(x, y) || color < kNoColor || color >= kColors) return false;
  std::int8_t& cell = colors_[Index(x, y)];
  if (cell != kNoColor) --cellsPerColor_[cell];
  if (color != kNoColor) ++cellsPerColor_[color];
  cell = static_cast<std::int8_t>(color);
  return true;
}

bool GroundGrid::SetAvailable(int x, int y, bool available) {
  if (!Contains(x, y)) return false;
  available_[Index(x, y)] = available ? 1 : 0;
  return true;
}

int GroundGrid::CellsOf(int color) const { return color >= 0 && color < kColors ? cellsPerColor_[color] : 0; }

}  // namespace gameplay
