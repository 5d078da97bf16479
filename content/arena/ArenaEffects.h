#pragma once
// The arena's short-lived effects: the particle bursts "effect/InkExplosion_<Colour>" (one per team
// colour), "effect/FakeDyeBall" and "effect/PlayerDied", and the pooled comic words "textEffect/Splash",
// "textEffect/Pow" and "textEffect/Ouch". Defining them again on the same engine keeps the first ones.
namespace gameplay {
class ParticleManager;
}

namespace content {

void DefineArenaEffectTemplates();
// The particle manager of the asset list, over those templates.
gameplay::ParticleManager* MakeParticleManager();

}  // namespace content
