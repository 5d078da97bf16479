#pragma once
// Sits on a UI control and picks a configured clip for an interaction (enable, disable, pointer enter,
// exit, down, up, scroll), announcing it through OnPlaySfx; the audio facade plays what it hears. The
// event is one per engine, so peers in one process do not hear each other's clicks.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/events/PointerDownHandler.h"
#include "platform/ui/events/PointerEnterHandler.h"
#include "platform/ui/events/PointerExitHandler.h"
#include "platform/ui/events/PointerUpHandler.h"
#include "platform/ui/events/ScrollHandler.h"

namespace utility {

class SimpleSFXPlayer : public engine::Cloneable<SimpleSFXPlayer, ui::UiBehaviour>,
                        public ui::PointerEnterHandler,
                        public ui::PointerExitHandler,
                        public ui::PointerDownHandler,
                        public ui::PointerUpHandler,
                        public ui::ScrollHandler {
 public:
  enum class PlayTiming {
    OnEnable = 0,
    OnDisable = 1,
    OnHoverEnter = 2,
    OnHoverExit = 3,
    OnClickUp = 4,
    OnClickDown = 5,
    OnScroll = 6,
    DontPlay = 7,
  };

  struct PlayerModule {
    PlayTiming playTiming = PlayTiming::DontPlay;
    engine::Ref<audio::AudioClip> clip;
  };

  using PlaySfxSignal = engine::Signal<audio::AudioClip*>;

  SimpleSFXPlayer() = default;
  // Copies the editor data; the caches are taken again by the copy.
  SimpleSFXPlayer(const SimpleSFXPlayer& other)
      : Cloneable(other),
        playOnCreation(other.playOnCreation),
        playerModules(other.playerModules),
        m_Interactable(other.m_Interactable) {}

  // The current engine's event, raised with the clip to play.
  static PlaySfxSignal& OnPlaySfx();

  // Editor data. Playing is allowed only once this is true, which start makes it: so the first
  // enabling is silent unless the data says otherwise.
  bool playOnCreation = false;
  std::vector<PlayerModule> playerModules;

  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool interactable) { m_Interactable = interactable; }
  // Own switch, the canvas groups above, and the selectable on the node when there is one.
  virtual bool IsInteractable() const;

  // Sounds the chosen module once, then forgets it.
  void Play();

  void OnPointerEnter(ui::PointerEvent& event) override;
  void OnPointerExit(ui::PointerEvent& event) override;
  void OnPointerDown(ui::PointerEvent& event) override;
  void OnPointerUp(ui::PointerEvent& event) override;
  void OnScroll(ui::PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnCanvasGroupChanged() override;

 private:
  void PlayFor(PlayTiming timing);
  bool GroupsAllowInteraction() const;

  bool m_Interactable = true;
  bool m_GroupsAllowInteraction = true;
  engine::Ref<ui::Selectable> m_SelectableCache;
  int _currentPlayerModule = -1;  // index into playerModules, -1 for none
};

}  // namespace utility
