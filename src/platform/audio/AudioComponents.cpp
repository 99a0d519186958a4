/*
 * Ties the template keys of AudioSource to getter and setter pairs rather than to fields, so a
 * setter's side effects also apply to values that come from data. A new key needs both methods on
 * the component.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"

namespace ff {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend);
}

}  // namespace ff
