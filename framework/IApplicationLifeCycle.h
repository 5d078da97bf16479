#pragma once
// The hooks of every game system, called by the application object in registration order.
namespace framework {

class IApplicationLifeCycle {
 public:
  virtual ~IApplicationLifeCycle() = default;
  virtual void Init() = 0;
  virtual void OnEnterLobby() = 0;
  virtual void OnApplicationUpdate() = 0;
  virtual void OnGamePlayUpdate() = 0;
  virtual void OnUnPauseGamePlayUpdate() = 0;
};

}  // namespace framework
