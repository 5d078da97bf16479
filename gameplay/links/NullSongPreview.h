#pragma once
// No song list: no preview to stop.
#include "gameplay/links/ISongPreview.h"

namespace gameplay {

class NullSongPreview final : public ISongPreview {
 public:
  static NullSongPreview& Instance() {
    static NullSongPreview instance;
    return instance;
  }
  void StopPreviewRoutine() override {}
};

}  // namespace gameplay
