#pragma once
/// The game's sound output and its table of voices (a voice is one clip playing). The table is
/// kept the same whether or not a device is open: headless, voices advance on the real-time
/// clock and end when their clip does, so what plays, how loud and whether it loops can be
/// checked; with a device open, each voice also plays on an SDL_mixer channel of the same index.
///
/// The app shell calls `Open()` when it runs with a window; nothing else needs it. An engine
/// service: voices hold their clips, owners (audio sources) stop their voices before they go.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace ff {

/// A voice of the table; stale once that voice ended (the slot's generation moved on).
struct VoiceHandle {
    int index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
};

class AudioDevice : public EngineService {
public:
    static constexpr int kVoices = 32;

    explicit AudioDevice(Engine& engine) : engine_(engine) {}
    ~AudioDevice() override;

    /// Opens the output at 44.1 kHz 16-bit stereo. False, with a warning, when there is no
    /// device; the game then runs silent. Calling it again while open does nothing.
    bool Open();
    void Close();
    bool isOpen() const { return open_; }

    struct Request {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.f;  // final loudness 0..1 (the owner's volume, mute and scale applied)
        float scale = 1.f;   // the part of volume that is the voice's own (a one-shot's scale)
        bool loop = false;
        float pitch = 1.f;
        const void* owner = nullptr;
    };
    /// Starts a voice; an invalid handle when there is no clip, or all voices are busy with
    /// looping sounds (otherwise the oldest one-shot gives way).
    VoiceHandle Play(const Request& request);
    void Stop(VoiceHandle voice);
    /// Stops every voice of `owner`.
    void StopOwner(const void* owner);
    void SetPaused(VoiceHandle voice, bool paused);
    /// Sets the loudness of every voice of `owner` to `volume` times the voice's own scale.
    void SetOwnerVolume(const void* owner, float volume);

    /// Playing or paused.
    bool IsActive(VoiceHandle voice) const;
    bool IsPaused(VoiceHandle voice) const;
    /// Seconds into the clip (wrapping for a loop); 0 for a voice that is not active.
    double Position(VoiceHandle voice) const;
    float Volume(VoiceHandle voice) const;
    int ActiveCount() const;
    int ActiveCount(const void* owner) const;

    /// Moves the voices on by the frame's real time and ends those whose clip is over.
    void BeginFrame() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        const void* owner = nullptr;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
        double position = 0;  // seconds into the clip
        double length = 0;    // seconds at this pitch
        float volume = 1.f;
        float scale = 1.f;
        float pitch = 1.f;
        bool active = false;
        bool loop = false;
        bool paused = false;
        bool onDevice = false;
    };
    Voice* Find(VoiceHandle v);
    const Voice* Find(VoiceHandle v) const;
    void End(int index);
    void ApplyVolume(int index);

    Engine& engine_;
    std::array<Voice, kVoices> voices_{};
    uint64_t started_ = 0;
    bool open_ = false;
    bool warnedFull_ = false;
};

}  // namespace ff
