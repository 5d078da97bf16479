#pragma once
// The seam to the team room's welcome view of the players.
namespace gameplay {

class IWelcomePlayerView {
 public:
  virtual ~IWelcomePlayerView() = default;
  virtual void RefreshView() = 0;
};

}  // namespace gameplay
