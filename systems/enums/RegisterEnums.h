#pragma once
// Adds every enum of systems/enums to a type registry, from its EnumNames table.
namespace engine {
class TypeRegistry;
}

namespace systems {

void RegisterEnums(engine::TypeRegistry& registry);

}  // namespace systems
