/*
 * Collects the game's message types in two lists, one of ids and one of types, and registers the
 * types in a world's message table. The id list is checked while compiling, and the type list
 * drives the registration at run time. Nothing ties the lists together, so a new message goes into
 * both.
 */
#include "gameplay/GeneratedNetworkCode.h"

#include <algorithm>

#include "gameplay/ChangeSkinMessage.h"
#include "gameplay/CleanUpMessage.h"
#include "gameplay/CreatePlayerMessage.h"
#include "gameplay/CurrentModeMessage.h"
#include "gameplay/GameCompleteMessage.h"
#include "gameplay/GameLeaveMessage.h"
#include "gameplay/GameStartMessage.h"
#include "gameplay/GenerateItemMessage.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/PlayerChangedMessage.h"
#include "gameplay/PlayerCountTextMessage.h"
#include "gameplay/ScoreMessage.h"
#include "gameplay/WishModeMessage.h"
#include "platform/net/message/NetMessage.h"
#include "platform/net/message/ReservedMessageIds.h"
#include "platform/net/session/NetWorld.h"

namespace gameplay {
namespace {

// The size has to follow the list: an extra entry does not compile, and a missing one would be
// filled with id 0.
constexpr std::array<std::uint16_t, 13> kIds = {
    CreatePlayerMessage::kId, GameStartMessage::kId,     GameLeaveMessage::kId,   GameCompleteMessage::kId,
    CleanUpMessage::kId,      ScoreMessage::kId,         HitGroundMessage::kId,   ChangeSkinMessage::kId,
    PlayerChangedMessage::kId, CurrentModeMessage::kId,  WishModeMessage::kId,    GenerateItemMessage::kId,
    PlayerCountTextMessage::kId,
};

// Compares each id only with those after it, so each pair is met once: 13 ids give 13 x 12 / 2 =
// 78 pairs.
constexpr bool IdsAreDistinctAndFree() {
  for (std::size_t i = 0; i < kIds.size(); ++i) {
    if (net::IsReservedMessageId(kIds[i])) return false;
    for (std::size_t j = i + 1; j < kIds.size(); ++j) {
      if (kIds[i] == kIds[j]) return false;
    }
  }
  return true;
}
// The ids are 16-bit hashes of names, so two different names can land on one id. A clash stops the
// build here, before registration could throw.
static_assert(IdsAreDistinctAndFree(), "the game's message ids must be distinct and free of the layer's");

// The comma fold calls Register once per type, from left to right.
template <net::NetMessage... T>
void RegisterAll(net::NetMessageTable& table) {
  (table.Register<T>(), ...);
}

}  // namespace

const std::array<std::uint16_t, 13>& GeneratedNetworkCode::MessageIds() { return kIds; }

void GeneratedNetworkCode::InitReadWriters(net::NetWorld& world) {
  RegisterAll<CreatePlayerMessage, GameStartMessage, GameLeaveMessage, GameCompleteMessage, CleanUpMessage,
              ScoreMessage, HitGroundMessage, ChangeSkinMessage, PlayerChangedMessage, CurrentModeMessage,
              WishModeMessage, GenerateItemMessage, PlayerCountTextMessage>(world.Messages());
}

void GeneratedNetworkCode::InitReadWriters() { InitReadWriters(net::NetWorld::Current()); }

}  // namespace gameplay
