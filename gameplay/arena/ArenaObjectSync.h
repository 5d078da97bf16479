#pragma once
// Carries what the host's copy of a dye object or item shows to the guests' copies, which are never set
// up (so painting stays on the host): the visual half of Setup, the dye balls' shrink and the timed
// bomb's numbers. Arguments from the wire are checked; a bad call is logged (rate-limited) and dropped.
// The host's own client ignores the calls, since its copy already shows them.
#include <cstdint>
#include <string>

#include "platform/engine/math/Vec3.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/tween/Ease.h"
#include "systems/enums/ColorType.h"

namespace gameplay {

// What a dye object shows after Setup.
struct DyeView {
  std::int32_t seat = 0;
  systems::ColorType color = systems::ColorType::NoColor;
  engine::Vec3 size{};
  float duration = 0.0f;
  tween::Ease ease = tween::Ease::Linear;
  engine::Vec3 dir{};
  float time = 0.0f;
};

class ArenaObjectSync : public engine::Cloneable<ArenaObjectSync, net::NetBehaviour> {
 public:
  static constexpr float kMaxSize = 100.0f;
  static constexpr float kMaxDuration = 60.0f;

  ArenaObjectSync() = default;
  ArenaObjectSync(const ArenaObjectSync& other) : Cloneable(other) {}

  static const net::NetFunctionTable& Table();
  const net::NetFunctionTable* Functions() const override { return &Table(); }
  static constexpr std::uint16_t Id(std::u16string_view function) {
    return net::StableHash16(u"ArenaObjectSync", function);
  }

  // Host side: each sends only from an active server and does nothing elsewhere.
  void SendSetupView(const DyeView& view);
  void SendScaleTo(float scale, float duration, bool recoverAtEnd);
  void SendCountDown(float time);

  // The copy belongs to a guest: a client without an active server on its peer.
  bool IsGuestCopy() const;
  static bool IsGuestCopy(const engine::Component& component);

  // Empty when the arguments may be shown; else why not.
  static std::string CheckView(const DyeView& view);
  static std::string CheckScale(float scale, float duration);
  static std::string CheckCountDown(float time);

  void UserRpcSetupView(std::int32_t playerIndex, systems::ColorType color, engine::Vec3 size, float duration,
                        std::int32_t ease, engine::Vec3 dir, float time);
  void UserRpcScaleTo(float scale, float duration, bool recoverAtEnd);
  void UserRpcCountDown(float time);

 private:
  bool RpcSetupView(std::int32_t playerIndex, systems::ColorType color, engine::Vec3 size, float duration,
                    std::int32_t ease, engine::Vec3 dir, float time) {
    return SendRpc(Id(u"RpcSetupView"), playerIndex, color, size, duration, ease, dir, time);
  }
  bool RpcScaleTo(float scale, float duration, bool recoverAtEnd) {
    return SendRpc(Id(u"RpcScaleTo"), scale, duration, recoverAtEnd);
  }
  bool RpcCountDown(float time) { return SendRpc(Id(u"RpcCountDown"), time); }
  // False (and logged) for a refused call.
  bool Accept(const char* call, const std::string& problem) const;
  bool ShouldSend() const;
};

}  // namespace gameplay
