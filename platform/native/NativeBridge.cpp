/*
 * Keeps one shared bridge per engine and fills an empty slot on first use.
 */
#include "platform/native/NativeBridge.h"

#include "platform/engine/loop/EngineLocal.h"
#include "platform/native/DesktopNativeBridge.h"

namespace native {
namespace {

const engine::EngineLocal<std::shared_ptr<INativeBridge>> current;

}  // namespace

INativeBridge& NativeBridge::Current() {
  std::shared_ptr<INativeBridge>& bridge = current.Get();
  if (!bridge) bridge = std::make_shared<DesktopNativeBridge>();
  return *bridge;
}

void NativeBridge::Install(std::shared_ptr<INativeBridge> bridge) {
  // This releases the slot's share of the old bridge, so references from Current outlive it only
  // if another owner remains.
  current.Get() = bridge ? std::move(bridge) : std::make_shared<DesktopNativeBridge>();
}

}  // namespace native
