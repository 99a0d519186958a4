#pragma once
/// The engine's animation clips and animator controllers, read from JSON by resource path on first
/// use and kept for the engine's life. Broken files are logged (file and fault) once and answer null;
/// a clip frame naming a missing sprite is logged and skipped.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/AnimatorController.h"

namespace ff {

class SpriteLibrary;

class AnimationLibrary : public EngineService {
public:
    explicit AnimationLibrary(Engine& engine) : engine_(engine) {}

    /// "Animations/Hero:walk"; null if missing.
    const AnimationClip* Clip(std::string_view reference);
    /// "Animations/EnemyController"; null if missing or malformed.
    const AnimatorController* Controller(std::string_view path);
    /// A controller built in code (tests, generated content), kept under `path`.
    const AnimatorController* AddController(std::string_view path, AnimatorController controller);

private:
    bool LoadClipFile(const std::string& path);

    Engine& engine_;
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips_;       // "file:clip"
    std::map<std::string, bool, std::less<>> clipFiles_;                            // file -> loaded ok
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;  // null: bad
};

}  // namespace ff
