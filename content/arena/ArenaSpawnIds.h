#pragma once
// The asset ids of the networked templates of the arena: fixed, because every peer must give a spawn
// the same template.
#include <cstdint>

namespace content {

struct ArenaSpawnIds {
  static constexpr std::uint32_t kPlayer = 1001;
  // The clean-up sweep's reset objects.
  static constexpr std::uint32_t kResetBall = 1101;
  static constexpr std::uint32_t kResetBox = 1102;
  // Items.
  static constexpr std::uint32_t kEnergy = 1201;
  static constexpr std::uint32_t kCoin = 1202;
  static constexpr std::uint32_t kKey = 1203;
  static constexpr std::uint32_t kGiant = 1204;
  static constexpr std::uint32_t kShooting = 1205;
  static constexpr std::uint32_t kBombItem = 1206;
  static constexpr std::uint32_t kBallItem = 1207;
  static constexpr std::uint32_t kStraightItem = 1208;
  static constexpr std::uint32_t kCanonItem = 1209;
  // The skills' objects.
  static constexpr std::uint32_t kBomb = 1301;
  static constexpr std::uint32_t kTimeBomb = 1302;
  static constexpr std::uint32_t kShoot = 1303;
  // Dye objects of the items and the match.
  static constexpr std::uint32_t kBall = 1401;
  static constexpr std::uint32_t kBallScaled = 1402;
  static constexpr std::uint32_t kStraight = 1403;
  static constexpr std::uint32_t kCanon = 1404;
  // Zones and stampers.
  static constexpr std::uint32_t kStamper = 1501;
};

}  // namespace content
