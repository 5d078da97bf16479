#include "content/RegisterModules.h"

#include <memory>

#include "gameplay/GeneratedNetworkCode.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/loop/Engine.h"
#include "platform/net/session/NetModule.h"
#include "platform/net/session/NetWorld.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/prefs/PrefsModule.h"
#include "platform/render/frame/ParticleModule.h"
#include "platform/render/frame/RenderModule.h"
#include "platform/rig/RigModule.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/core/UiModule.h"

namespace content {

void RegisterModules(engine::Engine& engine) {
  // The packages register here as they land, in this order:
  // prefs, audio, network, physics, tweens, particles, camera rig, UI, renderer.
  engine.AddModule(std::make_unique<prefs::PrefsModule>());
  // The window build plays through SDL2; headless runs and tests stay silent on the null back end.
  engine.AddModule(audio::AudioModule::Create(engine.GetPlatform().HasWindow()));
  engine.AddModule(std::make_unique<net::NetModule>());
  // Every engine with a network knows the game's message ids before any session starts.
  gameplay::GeneratedNetworkCode::InitReadWriters(net::NetWorld::Of(engine));
  engine.AddModule(std::make_unique<physics::PhysicsModule>());
  engine.AddModule(std::make_unique<tween::TweenModule>());
  engine.AddModule(std::make_unique<render::ParticleModule>());
  engine.AddModule(std::make_unique<rig::RigModule>());
  engine.AddModule(std::make_unique<ui::UiModule>());
  engine.AddModule(std::make_unique<render::RenderModule>());
}

}  // namespace content
