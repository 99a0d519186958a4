#pragma once
/// The picture: the window (resizable, fullscreen toggle, high-DPI, vsync) or, headless, SDL's
/// dummy video driver and a software renderer into an offscreen surface; both draw the same frame.
/// The game draws at the fixed logical size of `RenderSettings`, scaled and letterboxed into the
/// window. The display owns the SDL window and renderer, the `Renderer` and the render passes.
///
/// The app shell calls `Render(scene)` once a frame and `HandleWindowEvent` for window events.
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace ff {

class Scene;

struct DisplayOptions {
    bool headless = true;
    std::string title = "Four Floors";
    /// Window size in window units; headless: the size of the offscreen picture.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
};

class Display : public EngineService {
public:
    /// Options from the engine's configuration (its headless flag).
    explicit Display(Engine& engine);
    Display(Engine& engine, DisplayOptions options);
    ~Display() override;

    /// Opens the window or the offscreen picture; done by the first `Render` if not called.
    /// False (logged) if SDL refuses.
    bool Open();
    bool isOpen() const { return sdlRenderer_ != nullptr; }
    bool headless() const { return options_.headless; }
    const DisplayOptions& options() const { return options_; }

    /// One frame: clear, every camera's view of the scene, the render passes, present.
    void Render(Scene& scene);
    /// Writes the last frame as PNG; false (logged) on failure.
    bool Screenshot(const std::string& path);
    /// The last frame as an RGBA32 image of the output size (tests read pixels from it).
    SurfacePtr ReadPixels();

    /// The display owns the pass; it is drawn after the cameras each frame, by ascending order.
    RenderPass* AddPass(std::unique_ptr<RenderPass> pass);
    void RemovePass(RenderPass* pass);

    void SetFullscreen(bool on);
    bool fullscreen() const { return options_.fullscreen; }
    /// Window events the display itself handles (size changes); the engine's part is `HandleWindowEvent`.
    void OnWindowEvent(const SDL_Event& event);

    /// The window's size in window units (mouse and touch coordinates), and the output in pixels.
    Vec2 windowSize() const;
    Vec2 outputSize() const;
    Vec2 logicalSize() const { return RenderSettings::kLogicalSize; }
    /// Window units <-> logical screen pixels, letterbox included.
    Vec2 WindowToLogical(Vec2 window) const;
    Vec2 LogicalToWindow(Vec2 logical) const;

    Renderer& renderer();
    SDL_Window* window() const { return window_; }
    /// Counters of the last frame drawn.
    const RenderStats& lastFrameStats() const { return lastStats_; }

private:
    void DrawFrame(Scene* scene);
    void Close();

    Engine& engine_;
    DisplayOptions options_;
    bool sdlVideoInit_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;   // headless target
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::unique_ptr<RenderPass>> passes_;
    RenderStats lastStats_;
    bool openFailed_ = false;
    bool appPaused_ = false;  // last pause state handed to the engine
    friend bool HandleWindowEvent(const SDL_Event& event, Engine& engine);
};

/// Hands a window event to the engine: minimised/restored -> pause true/false, focus lost/gained,
/// close -> quit. Returns true if the event was a window event. Also forwards size changes to the
/// display if there is one.
bool HandleWindowEvent(const SDL_Event& event, Engine& engine);

}  // namespace ff
