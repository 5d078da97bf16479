/*
 * Turns UI callbacks into clip announcements. The pointer, enable and disable callbacks go through
 * PlayFor, which picks a module by timing, and Play then raises the signal if the control is
 * interactable and playing is allowed. The answer of the canvas groups is cached and renewed on
 * enabling and on group changes, so a pointer event needs no walk up the tree.
 */
#include "utility/audio/SimpleSFXPlayer.h"

#include <cstddef>

#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Selectable.h"

namespace utility {

namespace {

const engine::EngineLocal<SimpleSFXPlayer::PlaySfxSignal> playSfx;

}  // namespace

SimpleSFXPlayer::PlaySfxSignal& SimpleSFXPlayer::OnPlaySfx() { return playSfx.Get(); }

bool SimpleSFXPlayer::IsInteractable() const {
  if (!m_GroupsAllowInteraction || !m_Interactable) return false;
  // Null before OnStart has filled the cache or when the node has no Selectable; neither case
  // blocks playing.
  const ui::Selectable* selectable = m_SelectableCache.Get();
  return selectable == nullptr || selectable->Interactable();
}

void SimpleSFXPlayer::Play() {
  if (!IsInteractable() || _currentPlayerModule < 0 || !playOnCreation) return;
  if (static_cast<std::size_t>(_currentPlayerModule) >= playerModules.size()) {
    _currentPlayerModule = -1;
    return;
  }
  // Taken before the raise: a listener may change the modules.
  audio::AudioClip* clip = playerModules[static_cast<std::size_t>(_currentPlayerModule)].clip.Get();
  // Cleared before the raise, so a listener that calls Play from inside finds nothing chosen and
  // does not raise again.
  _currentPlayerModule = -1;
  PlaySfxSignal& signal = OnPlaySfx();
  if (signal.HasSubscribers()) signal.Raise(clip);
}

void SimpleSFXPlayer::PlayFor(PlayTiming timing) {
  _currentPlayerModule = -1;
  // The first match wins: with timings OnScroll, OnClickUp, OnClickUp, a pointer up picks index 1
  // and never 2.
  for (std::size_t i = 0; i < playerModules.size(); ++i) {
    if (playerModules[i].playTiming == timing) {
      _currentPlayerModule = static_cast<int>(i);
      break;
    }
  }
  Play();
}

void SimpleSFXPlayer::OnPointerEnter(ui::PointerEvent& /*event*/) { PlayFor(PlayTiming::OnHoverEnter); }
void SimpleSFXPlayer::OnPointerExit(ui::PointerEvent& /*event*/) { PlayFor(PlayTiming::OnHoverExit); }
void SimpleSFXPlayer::OnPointerDown(ui::PointerEvent& /*event*/) { PlayFor(PlayTiming::OnClickDown); }
void SimpleSFXPlayer::OnPointerUp(ui::PointerEvent& /*event*/) { PlayFor(PlayTiming::OnClickUp); }
void SimpleSFXPlayer::OnScroll(ui::PointerEvent& /*event*/) { PlayFor(PlayTiming::OnScroll); }

void SimpleSFXPlayer::OnEnable() {
  // The groups may have changed while this was off, when no change reaches it.
  m_GroupsAllowInteraction = GroupsAllowInteraction();
  PlayFor(PlayTiming::OnEnable);
}

void SimpleSFXPlayer::OnDisable() { PlayFor(PlayTiming::OnDisable); }

void SimpleSFXPlayer::OnStart() {
  playOnCreation = true;
  m_SelectableCache = GetNode().GetComponent<ui::Selectable>();
}

void SimpleSFXPlayer::OnCanvasGroupChanged() { m_GroupsAllowInteraction = GroupsAllowInteraction(); }

bool SimpleSFXPlayer::GroupsAllowInteraction() const {
  // A disabled group has no effect, as everywhere in the toolkit.
  for (const engine::Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
    // Only noted while looping: the remaining groups on this node can still refuse, and the walk
    // ends after them.
    bool stop = false;
    for (const ui::CanvasGroup* group : node->GetComponents<ui::CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!group->Interactable()) return false;
      if (group->IgnoreParentGroups()) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace utility
