#pragma once
// How records refer to engine objects. Sprites are held as engine objects (content's placeholder sprite
// for now) until the renderer's sprite is an engine asset; then SpriteRef names that type and nothing
// else changes. There is no video layer: a video clip is always null.
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Template.h"

namespace systems {

using SpriteRef = engine::Ref<engine::Object>;
using AudioClipRef = engine::Ref<audio::AudioClip>;
using VideoClipRef = engine::Ref<engine::Object>;
using TemplateRef = engine::Ref<engine::Template>;

}  // namespace systems
