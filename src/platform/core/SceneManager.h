#pragma once
/// The app's list of scenes, by index and by name, and the one that is loaded. Loading a scene
/// discards everything of the scene before. Scene 0 is the start scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace ff {

class Engine;

struct SceneDefinition {
    std::string name;
    /// Fills a fresh scene with its entities.
    std::function<void(Scene&)> build;
    /// Resources read ahead, one a frame, while the scene loads in the background.
    std::vector<std::string> preload;
};

/// A scene loading in the background; it shows up once `progress` reaches 0.9 and activation is allowed.
struct AsyncSceneLoad {
    float progress = 0.f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    int Add(SceneDefinition definition);
    int Count() const { return int(definitions_.size()); }
    /// -1 when there is no scene of that name.
    int IndexOf(const std::string& name) const;
    Scene* active() const { return active_.get(); }

    /// Loads the scene at the end of the current frame (at once when no frame is running).
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    /// Loads over several frames; the old scene keeps running meanwhile.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int index);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

    /// Called by the engine's loop.
    void SetInFrame(bool on) { inFrame_ = on; }
    void EndOfFrame();
    /// Destroys the loaded scene (on quit).
    void Unload();

private:
    void Activate(int index);

    Engine& engine_;
    std::vector<SceneDefinition> definitions_;
    std::unique_ptr<Scene> active_;
    int pending_ = -1;
    bool inFrame_ = false;
    struct Background {
        int index;
        size_t step = 0;
        std::shared_ptr<AsyncSceneLoad> handle;
    };
    std::vector<Background> background_;
};

}  // namespace ff
