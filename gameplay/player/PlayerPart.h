#pragma once
// Base of the helpers a PlayerController holds by value (motor, energy, knock-out, match steps). A part
// finds its player by its fixed offset inside it, so a copied player's parts point at the copy.
#include <cstddef>

namespace gameplay {

class PlayerController;

class PlayerPart {
 public:
  PlayerPart(const PlayerPart&) = default;
  PlayerPart& operator=(const PlayerPart&) = delete;

 protected:
  explicit PlayerPart(PlayerController& player)
      : offset_(reinterpret_cast<char*>(this) - reinterpret_cast<char*>(&player)) {}
  ~PlayerPart() = default;

  PlayerController& Player() const {
    return *reinterpret_cast<PlayerController*>(reinterpret_cast<char*>(const_cast<PlayerPart*>(this)) - offset_);
  }

 private:
  std::ptrdiff_t offset_ = 0;
};

}  // namespace gameplay
