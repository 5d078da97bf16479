#include "gameplay/ground/GroundBlockView.h"

namespace gameplay {

void GroundBlockView::Init(int cellX, int cellY) {
  x = cellX;
  y = cellY;
  isInited = true;
}

}  // namespace gameplay
