#include "gameplay/arena/ArenaObjectSync.h"

#include <cmath>

#include "gameplay/arena/dye/DyeBall_Scaled.h"
#include "gameplay/arena/dye/DyeObject.h"
#include "gameplay/arena/items/BonusObjectTimerTrigger.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"

namespace gameplay {

namespace {

bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool InRange(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }
bool SizeInRange(engine::Vec3 v) {
  return InRange(v.x, 0.0f, ArenaObjectSync::kMaxSize) && InRange(v.y, 0.0f, ArenaObjectSync::kMaxSize) &&
         InRange(v.z, 0.0f, ArenaObjectSync::kMaxSize);
}
std::string Number(float v) { return std::to_string(v); }

}  // namespace

const net::NetFunctionTable& ArenaObjectSync::Table() {
  static const net::NetFunctionTable table(u"ArenaObjectSync",
                                           {
                                               net::Remote(u"RpcSetupView", &ArenaObjectSync::UserRpcSetupView),
                                               net::Remote(u"RpcScaleTo", &ArenaObjectSync::UserRpcScaleTo),
                                               net::Remote(u"RpcCountDown", &ArenaObjectSync::UserRpcCountDown),
                                           });
  return table;
}

bool ArenaObjectSync::IsGuestCopy() const {
  net::NetWorld* w = World();
  return w != nullptr && w->Client().Active() && !w->Server().Active();
}

bool ArenaObjectSync::IsGuestCopy(const engine::Component& component) {
  const ArenaObjectSync* sync = component.GetComponent<ArenaObjectSync>();
  return sync != nullptr && sync->IsGuestCopy();
}

bool ArenaObjectSync::ShouldSend() const { return IsServer() && IsServerSpawned(); }

void ArenaObjectSync::SendSetupView(const DyeView& v) {
  if (ShouldSend()) RpcSetupView(v.seat, v.color, v.size, v.duration, static_cast<std::int32_t>(v.ease), v.dir, v.time);
}

void ArenaObjectSync::SendScaleTo(float scale, float duration, bool recoverAtEnd) {
  if (ShouldSend()) RpcScaleTo(scale, duration, recoverAtEnd);
}

void ArenaObjectSync::SendCountDown(float time) {
  if (ShouldSend()) RpcCountDown(time);
}

std::string ArenaObjectSync::CheckView(const DyeView& v) {
  const int color = static_cast<int>(v.color);
  if (color < -1 || color > 4) return "colour " + std::to_string(color) + " is not -1 to 4";
  if (!SizeInRange(v.size)) return "size is not within 0 to 100";
  if (!InRange(v.duration, 0.0f, kMaxDuration)) return "duration " + Number(v.duration) + " is not within 0 to 60 s";
  if (!InRange(v.time, 0.0f, kMaxDuration)) return "time " + Number(v.time) + " is not within 0 to 60 s";
  const int ease = static_cast<int>(v.ease);
  if (ease < static_cast<int>(tween::Ease::Linear) || ease > static_cast<int>(tween::Ease::InOutBounce)) {
    return "ease " + std::to_string(ease) + " is unknown";
  }
  if (!Finite(v.dir)) return "direction is not finite";
  return {};
}

std::string ArenaObjectSync::CheckScale(float scale, float duration) {
  if (!InRange(scale, 0.0f, kMaxSize)) return "scale " + Number(scale) + " is not within 0 to 100";
  if (!InRange(duration, 0.0f, kMaxDuration)) return "duration " + Number(duration) + " is not within 0 to 60 s";
  return {};
}

std::string ArenaObjectSync::CheckCountDown(float time) {
  if (!InRange(time, 0.0f, kMaxDuration)) return "time " + Number(time) + " is not within 0 to 60 s";
  return {};
}

bool ArenaObjectSync::Accept(const char* call, const std::string& problem) const {
  if (problem.empty()) return true;
  engine::Log::Limited(std::string("ArenaObjectSync.") + call, engine::LogLevel::Warning,
                       std::string(call) + " dropped: " + problem, this);
  return false;
}

void ArenaObjectSync::UserRpcSetupView(std::int32_t playerIndex, systems::ColorType color, engine::Vec3 size,
                                       float duration, std::int32_t ease, engine::Vec3 dir, float time) {
  if (IsServer()) return;
  const DyeView view{playerIndex, color, size, duration, static_cast<tween::Ease>(ease), dir, time};
  if (!Accept("RpcSetupView", CheckView(view))) return;
  if (DyeObject* dye = GetComponent<DyeObject>()) dye->ReceiveView(view);
}

void ArenaObjectSync::UserRpcScaleTo(float scale, float duration, bool recoverAtEnd) {
  if (IsServer()) return;
  if (!Accept("RpcScaleTo", CheckScale(scale, duration))) return;
  if (DyeBall_Scaled* ball = GetComponent<DyeBall_Scaled>()) ball->ScaleTo(scale, duration, recoverAtEnd);
}

void ArenaObjectSync::UserRpcCountDown(float time) {
  if (IsServer()) return;
  if (!Accept("RpcCountDown", CheckCountDown(time))) return;
  if (BonusObjectTimerTrigger* timer = GetComponent<BonusObjectTimerTrigger>()) timer->ShowCountDown(time);
}

}  // namespace gameplay
