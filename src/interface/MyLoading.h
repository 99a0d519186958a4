#pragma once
/// The loading screen of the start scene: it counts the app's launches, then loads the scene
/// named `SceneName` in the background and, until that scene replaces this one, cycles
/// "Loading." "Loading.." "Loading..." and fills the progress bar.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ff {

class Text;
class Image;
struct AsyncSceneLoad;

class MyLoading : public Component {
public:
    /// The template of the start scene's content (camera, canvas, title art, bar, this component).
    static constexpr const char* kTemplate = "UI/Interface/LoadingScreen";
    /// Seconds between two steps of the dots.
    static constexpr float kDotStep = 0.3f;

    Ref<Text> LoadingText;
    /// A horizontally filled image that shows the load's progress; optional.
    Ref<Image> progressBar;
    /// The scene to load.
    std::string SceneName = "Game";

    void Start() override;
    void Update() override;

private:
    Routine Load();
    std::shared_ptr<AsyncSceneLoad> load_;
};

}  // namespace ff
