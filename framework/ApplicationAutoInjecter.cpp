/*
 * Passes the injectable components at or below this node to the application controller, which does
 * the injecting.
 */
#include "framework/ApplicationAutoInjecter.h"

#include "framework/ApplicationController.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"

namespace framework {

void ApplicationAutoInjecter::OnCreate() {
  if (injectFinish) return;
  ApplicationController* application = ApplicationController::Instance();
  if (application == nullptr) {
    // injectFinish stays false on this path, so a further OnCreate call would try again.
    engine::Log::Error("ApplicationAutoInjecter needs the ApplicationController to exist first", this);
    return;
  }
  for (IInjectable* injectable : GetNode().GetComponentsInChildren<IInjectable>(true)) {
    application->ResolveInjection(*injectable);
  }
  injectFinish = true;
}

}  // namespace framework
