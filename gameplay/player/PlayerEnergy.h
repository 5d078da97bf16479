#pragma once
// The player's energy and skills: the host's gain and draw, the use of a held skill, the giant and
// speed-up routines played on every peer, and the host's bomb, timed bombs and shot.
#include "gameplay/player/PlayerPart.h"
#include "platform/engine/routine/Task.h"
#include "systems/enums/SkillType.h"

namespace systems {
struct SkillLevel;
}

namespace utility {
class PoolableObject;
}

namespace gameplay {

class PlayerEnergy : public PlayerPart {
 public:
  static constexpr float ComSkillInterval = 0.2f;

  explicit PlayerEnergy(PlayerController& player) : PlayerPart(player) {}
  PlayerEnergy(const PlayerEnergy&) = default;

  int GetEnergy() const;
  float GetEnergyRatio() const;
  bool IsEnergyAvailable() const;

  // Host: the command bodies.
  void AddEnergy(float amount);
  void UseEnergy();
  void DrawSkill();
  void DoSkill();
  void CmdBomb();
  void CmdTimerBomb();
  void CmdShoot();
  // Host, a computer player's physics step: a 30 % try every 0.2 s while a skill is held.
  void TickComputerSkill(float step);

  // Every peer: the remote calls' bodies.
  void StartGiant();
  void StartAcc();

  int GetSkillLevel(systems::SkillType type) const;

 private:
  // The strength and time of a skill at this player's level; (1, 0) without a skill system.
  struct Strength {
    float intensity = 1.0f;
    float time = 0.0f;
  };
  Strength StrengthOf(systems::SkillType type) const;
  // The skill's pooled template spawned 1.5 above the player; null (logged) when none comes back.
  utility::PoolableObject* SpawnSkillObject(systems::SkillType type);
  engine::Routine DrawRoutine();
  engine::Routine GiantRoutine(Strength strength);
  engine::Routine AccRoutine(Strength strength);
  engine::Routine TimerBombRoutine();
  engine::Routine ShootRoutine(Strength strength);
};

}  // namespace gameplay
