#pragma once
// The cells of the arena floor: a colour (-1 or a ColorType) and a lock per cell, with the number of
// cells of each colour kept up to date on every change, so no count walks the grid. Every access is
// bounds-checked: outside the grid, reads give -1 / false and writes do nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "systems/enums/ColorType.h"

namespace gameplay {

class GroundGrid {
 public:
  static constexpr int kColors = 5;
  static constexpr int kNoColor = -1;

  // X columns by Y rows, every cell colourless and available; (0, 0) is empty and IsBuilt is false.
  void Resize(int x, int y);
  // Every cell colourless and available.
  void Clear();

  bool IsBuilt() const { return x_ > 0 && y_ > 0; }
  int X() const { return x_; }
  int Y() const { return y_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < x_ && y < y_; }

  int Color(int x, int y) const;
  bool Available(int x, int y) const;
  // Sets a colour of -1 ... 4; anything else is refused (false).
  bool SetColor(int x, int y, int color);
  bool SetAvailable(int x, int y, bool available);

  // Cells of colour 0 ... 4; 0 for any other value.
  int CellsOf(int color) const;
  const std::array<int, kColors>& CellsPerColor() const { return cellsPerColor_; }

 private:
  int Index(int x, int y) const { return x + y * x_; }

  int x_ = 0;
  int y_ = 0;
  std::vector<std::int8_t> colors_;
  std::vector<std::uint8_t> available_;
  std::array<int, kColors> cellsPerColor_{};
};

}  // namespace gameplay
