#pragma once
// Helpers for the audio tests: clips made in code, and a scratch assets folder for preset files.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Pcm.h"
#include "support/TestScene.h"

namespace ff::test {

/// A clip of `seconds` of a quiet tone, made without the synthesiser.
inline std::shared_ptr<const AudioClip> ToneClip(const std::string& name, double seconds, bool loops = false) {
    PcmBuffer pcm;
    size_t frames = size_t(seconds * kSampleRate);
    pcm.samples.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        int16_t v = int16_t((f % 100) < 50 ? 3000 : -3000);
        pcm.samples[2 * f] = pcm.samples[2 * f + 1] = v;
    }
    return AudioClip::FromPcm(name, std::move(pcm), loops);
}

/// An assets folder of its own under the temp directory, removed afterwards.
class ScratchAssets {
public:
    explicit ScratchAssets(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() / ("ff_audio_" + tag + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Audio");
    }
    ~ScratchAssets() { std::filesystem::remove_all(dir_); }
    void Write(const std::string& resourcePath, const std::string& text) const {
        std::ofstream(dir_ / (resourcePath + ".json")) << text;
    }
    EngineConfig Config() const {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = dir_.string();
        return c;
    }
    std::string File(const std::string& resourcePath) const { return (dir_ / (resourcePath + ".json")).string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace ff::test
