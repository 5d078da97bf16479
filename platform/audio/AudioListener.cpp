/*
 * Passes the global volume through to the current AudioSystem and keeps no state itself.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace audio {

float AudioListener::Volume() { return AudioSystem::Current().ListenerVolume(); }

void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetListenerVolume(volume); }

}  // namespace audio
