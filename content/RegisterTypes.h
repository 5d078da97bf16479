#pragma once
// Process-wide registration, run once: types, resolve targets and scene builders.
namespace content {

void RegisterTypes();

}  // namespace content
