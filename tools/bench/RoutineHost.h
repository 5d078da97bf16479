#pragma once
// A behaviour with no hooks of its own: it only hosts engine routines.
#include "platform/engine/scene/Behaviour.h"

namespace tools {

class RoutineHost : public engine::Cloneable<RoutineHost, engine::Behaviour> {};

}  // namespace tools
