#pragma once
/// The interface's engine-wide side: once a frame, inside `Input`'s roll (after the pointers,
/// before buttons and vectors) and so before the scene's updates, it runs the active scene's
/// `UiSystem` (touches, joysticks); it
/// tells `Input` which points lie on the interface (a mouse press there is no "Fire"); and it
/// puts the render pass that draws the screen canvases after the cameras onto the display (the
/// display owns the pass). Made on first use by any scene's interface.
#include "platform/core/Engine.h"

namespace ff {

class Display;
class Input;
class Renderer;

class UiService : public EngineService {
public:
    static constexpr int kPassOrder = 100;

    explicit UiService(Engine& engine);
    ~UiService() override;
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    void BeginFrame() override;
    /// Draws interfaces on this display from now on (done on its own when a display exists).
    void InstallPass(Display& display);
    /// The renderer texts are measured with; null while no display is open.
    Renderer* measureRenderer() const;

private:
    bool OverInterface(Vec2 screen) const;
    void Dispatch();
    Engine& engine_;
    Input& input_;
    Display* passOn_ = nullptr;
};

}  // namespace ff
