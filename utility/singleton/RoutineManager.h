#pragma once
// The host on which plain objects start engine routines. Found or created like the other scene
// singletons, but once it has been destroyed (normally when the application quits) it is no longer
// handed out, for the rest of its engine's life.
#include <functional>

#include "platform/engine/routine/RoutineHandle.h"
#include "utility/ease/EaseStyle.h"
#include "utility/singleton/EngineSingleton.h"

namespace utility {

class RoutineManager : public engine::Cloneable<RoutineManager, EngineSingleton<RoutineManager>> {
 public:
  // Null, with a warning on every call, after the host was destroyed.
  static RoutineManager* Instance();
  // Eases 0 to 1 over `duration` seconds and hands each value to `progressAction`. An empty handle
  // once the host is gone.
  static engine::RoutineHandle ProgressionTask(float duration, std::function<void(float)> progressAction,
                                               EaseStyle easeType);

 protected:
  void OnDestroyed() override;
};

}  // namespace utility
