#pragma once
// The song list's preview, stopped when a match starts.
namespace gameplay {

class ISongPreview {
 public:
  virtual ~ISongPreview() = default;
  virtual void StopPreviewRoutine() = 0;
};

}  // namespace gameplay
