/*
 * Keeps the scene definitions and swaps the loaded scene for another. A load asked for during a
 * frame is held in pending_ until EndOfFrame, so a scene is not destroyed under its own running
 * hooks. Background loads end in the same pending_, and Activate then replaces the scene.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ff {

SceneManager::~SceneManager() { Unload(); }

int SceneManager::Add(SceneDefinition definition) {
    definitions_.push_back(std::move(definition));
    return int(definitions_.size()) - 1;
}

int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < definitions_.size(); ++i)
        if (definitions_[i].name == name) return int(i);
    return -1;
}

// Within a frame a later call replaces an earlier one.
void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= Count()) {
        Log::Error("no scene with index " + std::to_string(index));
        return;
    }
    if (inFrame_)
        pending_ = index;
    else
        Activate(index);
}

void SceneManager::LoadScene(const std::string& name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    LoadScene(i);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int index) {
    auto handle = std::make_shared<AsyncSceneLoad>();
    if (index < 0 || index >= Count()) {
        Log::Error("no scene with index " + std::to_string(index));
        // A bad index still gives a handle, already done at progress 0, so a caller waiting on
        // isDone is not held up.
        handle->isDone = true;
        return handle;
    }
    background_.push_back({index, 0, handle});
    return handle;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    int i = IndexOf(name);
    if (i < 0) Log::Error("no scene named \"" + name + "\"");
    return LoadSceneAsync(i < 0 ? -1 : i);
}

void SceneManager::EndOfFrame() {
    // Background loads read one resource a frame, then wait until activation is allowed.
    for (size_t i = 0; i < background_.size(); ++i) {
        auto& b = background_[i];
        const auto& def = definitions_[size_t(b.index)];
        // The extra step lets an empty preload list work. Three resources give a total of 4 and
        // progress 0.225, 0.45, 0.675, 0.9.
        size_t total = def.preload.size() + 1;
        if (b.step < def.preload.size()) engine_.resources().LoadJson(def.preload[b.step]);
        if (b.step < total) ++b.step;
        b.handle->progress = 0.9f * float(b.step) / float(total);
        if (b.step >= total && b.handle->allowSceneActivation && pending_ < 0) {
            pending_ = b.index;
            b.handle->progress = 1.f;
            b.handle->isDone = true;
            // The erase invalidates b, so the loop ends here; loads further on resume next frame.
            background_.erase(background_.begin() + long(i));
            break;
        }
    }
    if (pending_ >= 0) {
        int index = pending_;
        // Cleared before Activate, so a LoadScene made by build during the frame stays pending.
        pending_ = -1;
        Activate(index);
    }
}

// The old scene is gone before the new one is made, and active() already gives the new one while
// build runs.
void SceneManager::Activate(int index) {
    Unload();
    engine_.time().timeSinceLevelLoad = 0.0;
    active_ = std::make_unique<Scene>(engine_, definitions_[size_t(index)].name, index);
    if (definitions_[size_t(index)].build) definitions_[size_t(index)].build(*active_);
}

void SceneManager::Unload() {
    active_.reset();
}

}  // namespace ff
