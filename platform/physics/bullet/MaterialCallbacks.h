#pragma once
// The back end multiplies the friction and bounce of a touching pair; ours is the average. Its hooks are
// process-wide function pointers: these read everything from the objects and keep no state, so any
// number of worlds can share them.
namespace physics {

void InstallMaterialCallbacks();

}  // namespace physics
