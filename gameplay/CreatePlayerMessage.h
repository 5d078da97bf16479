/*
 * Packs a player's look, name and skill levels into one message for the trip from client to host.
 * Both directions use the same field order, fixed-size face values first and the optional name and
 * skill list last. Either chain stops at the first codec that reports failure, and Read then
 * returns nothing.
 */
#pragma once
// Each client to the host, once, right after it connects: the player it wants.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/SimpleSkillStatusCodec.h"
#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"
#include "systems/enums/ColorType.h"
#include "systems/skill/SimpleSkillStatus.h"

namespace gameplay {

struct CreatePlayerMessage {
  static constexpr std::u16string_view kName = u"CreatePlayerMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  systems::ColorType colorType = systems::ColorType::Yellow;
  std::int32_t eye = 0;
  std::int32_t mouth = 0;
  std::optional<std::string> displayName;
  // An absent list and an empty list are different values here, also for the equality below. The
  // codec for the elements comes from gameplay/SimpleSkillStatusCodec.h, so that include is needed
  // although no line here names it.
  std::optional<std::vector<systems::SimpleSkillStatus>> skillStatuses;

  bool Write(net::NetWriter& writer) const {
    return net::NetCodec<systems::ColorType>::Write(writer, colorType) &&
           net::NetCodec<std::int32_t>::Write(writer, eye) &&
           net::NetCodec<std::int32_t>::Write(writer, mouth) &&
           net::NetCodec<std::optional<std::string>>::Write(writer, displayName) &&
           net::NetCodec<std::optional<std::vector<systems::SimpleSkillStatus>>>::Write(writer, skillStatuses);
  }
  static std::optional<CreatePlayerMessage> Read(net::NetReader& reader) {
    CreatePlayerMessage m;
    if (!(net::NetCodec<systems::ColorType>::Read(reader, m.colorType) &&
          net::NetCodec<std::int32_t>::Read(reader, m.eye) &&
          net::NetCodec<std::int32_t>::Read(reader, m.mouth) &&
          net::NetCodec<std::optional<std::string>>::Read(reader, m.displayName) &&
          net::NetCodec<std::optional<std::vector<systems::SimpleSkillStatus>>>::Read(reader, m.skillStatuses))) {
      return std::nullopt;
    }
    return m;
  }
  friend bool operator==(const CreatePlayerMessage&, const CreatePlayerMessage&) = default;
};

}  // namespace gameplay
