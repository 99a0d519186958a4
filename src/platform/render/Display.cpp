/*
 * Draws a scene into a window or an offscreen surface through one SDL renderer, reads the picture
 * back for PNG files, and passes window events on to the engine. Open builds the SDL objects and
 * Close releases them, also after a half-finished Open. Render opens on first use, lets DrawFrame
 * clear and draw cameras and then passes, and presents only when there is a window. Screenshot
 * goes through ReadPixels and an in-memory stream before it touches the disk. Mouse mapping and
 * text density both follow from fitting the logical screen into the available area.
 */
#include "platform/render/Display.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <SDL2/SDL_image.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextCache.h"

namespace ff {

namespace {

// Only the headless flag comes from the configuration; size, title and the rest keep their
// defaults.
DisplayOptions FromConfig(const EngineConfig& config) {
    DisplayOptions o;
    o.headless = config.headless;
    return o;
}

}  // namespace

Display::Display(Engine& engine) : Display(engine, FromConfig(engine.config())) {}

Display::Display(Engine& engine, DisplayOptions options) : engine_(engine), options_(std::move(options)) {}

Display::~Display() { Close(); }

// Safe to call every frame: an open display returns at once, and a failed attempt is remembered so
// that Render does not retry and log again each frame.
bool Display::Open() {
    if (isOpen()) return true;
    if (openFailed_) return false;
    auto fail = [&](const std::string& what) {
        // The SDL error is read before Close, whose own SDL calls could replace it.
        Log::Error("display: " + what + " (" + SDL_GetError() + ")");
        openFailed_ = true;
        Close();
        return false;
    };
    // SDL picks its video driver when the subsystem starts, so the hint has to come first; if
    // video is already running, its driver stays.
    if (options_.headless && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    // Set only after success, so that Close gives back exactly the one reference taken on SDL's
    // counted subsystem.
    sdlVideoInit_ = true;
    // SDL reads this hint when a texture is created, so it is set before any texture exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

    int w = std::max(1, options_.width), h = std::max(1, options_.height);
    if (options_.headless) {
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!offscreen_) return fail("cannot make the offscreen picture");
        // This renderer draws straight into offscreen_, so the surface must outlive it; Close
        // destroys them in that order.
        sdlRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
        if (!sdlRenderer_) return fail("cannot make the software renderer");
    } else {
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window_) return fail("cannot open the window");
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
        // A missing accelerated renderer is only a warning; opening fails only if the software one
        // cannot be made either.
        if (!sdlRenderer_) {
            Log::Warning(std::string("display: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdlRenderer_) return fail("cannot make a renderer for the window");
    }
    SDL_RenderSetLogicalSize(sdlRenderer_, RenderSettings::kLogicalWidth, RenderSettings::kLogicalHeight);
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    if (offscreen_) renderer_->SetSoftwareTarget(offscreen_, RenderSettings::kLogicalWidth, RenderSettings::kLogicalHeight);
    renderer_->SetFontPath(TextCache::ResolveFontPath(engine_.resources().root()));
    // A made-up size event sets the text raster scale before the first frame, through the same
    // path as a real resize.
    SDL_Event none{};
    none.type = SDL_WINDOWEVENT;
    none.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    OnWindowEvent(none);
    return true;
}

// Users go before what they use: passes and renderer_ first, then the SDL renderer, then its
// surface or window, and the video subsystem last. The checks and resets make it work on a partly
// opened display and when called twice.
void Display::Close() {
    passes_.clear();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (offscreen_) SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideoInit_ = false;
}

Renderer& Display::renderer() {
    Open();
    return *renderer_;
}

// Needs an open display. A null scene gives a plain black frame without passes.
void Display::DrawFrame(Scene* scene) {
    renderer_->BeginFrame();
    RenderWorld* world = scene ? scene->FindSystem<RenderWorld>() : nullptr;
    // Black bars, and no stale picture where no camera draws. A full-screen camera clears all of
    // an offscreen picture of the logical shape itself; a window may have bars outside it.
    bool barless = offscreen_ && offscreen_->w * RenderSettings::kLogicalHeight == offscreen_->h * RenderSettings::kLogicalWidth;
    // The shapes are compared by cross-multiplying whole numbers, so 640x360 matches 1280x720 (640
    // * 720 = 1280 * 360) without rounding. A window has no offscreen_ and is therefore cleared
    // every frame.
    if (!world || !world->CoversScreen() || !barless) renderer_->Clear(Color::Black());
    if (scene) {
        if (world) world->DrawCameras(*renderer_);
        for (auto& pass : passes_) pass->Draw(*renderer_, *scene);
    }
    // Our own renderer hands over its pending work first, then SDL executes its queue, so the
    // offscreen surface really holds the frame. The counters are copied after that to include the
    // last flush.
    renderer_->Flush();
    SDL_RenderFlush(sdlRenderer_);
    lastStats_ = renderer_->stats();
}

void Display::Render(Scene& scene) {
    if (!Open()) return;
    DrawFrame(&scene);
    if (window_) SDL_RenderPresent(sdlRenderer_);
}

// Returns null if the display is closed, the surface cannot be made or the read fails.
SurfacePtr Display::ReadPixels() {
    if (!isOpen()) return nullptr;
    Vec2 out = outputSize();
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, int(out.x), int(out.y), 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    // Without the logical size the read covers the whole output, letterbox included.
    SDL_RenderSetLogicalSize(sdlRenderer_, 0, 0);
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
    int rc = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    // Put back before the result is checked, so a failed read does not leave later frames without
    // logical scaling.
    SDL_RenderSetLogicalSize(sdlRenderer_, RenderSettings::kLogicalWidth, RenderSettings::kLogicalHeight);
    if (rc != 0) {
        Log::Error(std::string("display: cannot read the picture back (") + SDL_GetError() + ")");
        return nullptr;
    }
    return s;
}

namespace {

/// The PNG is made in memory first, so that every write to the file can be checked (SDL_image does
/// not report a failed write or close).
struct MemoryOut {
    std::string bytes;
    size_t pos = 0;
};

// The Mem functions find their MemoryOut through data1, which Screenshot fills in before the
// stream is used.
Sint64 MemSize(SDL_RWops* rw) { return Sint64(static_cast<MemoryOut*>(rw->hidden.unknown.data1)->bytes.size()); }

// With 100 bytes held, seeking -4 from the end gives 96. A target before the start is refused and
// the position stays; one past the end is allowed, and a later write fills the gap with zeros.
Sint64 MemSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* m = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m->pos) : Sint64(m->bytes.size());
    if (base + offset < 0) return -1;
    m->pos = size_t(base + offset);
    return Sint64(m->pos);
}

// The stream is for writing only, so a read reports nothing read.
size_t MemRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t MemWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* m = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    // Grows only by what passes the end: writing 4 bytes at position 8 of 10 makes 12, replacing
    // the last two. This lets an encoder seek back and patch earlier bytes.
    if (m->pos + n > m->bytes.size()) m->bytes.resize(m->pos + n);
    std::memcpy(m->bytes.data() + m->pos, data, n);
    m->pos += n;
    return count;
}

// Frees the stream object alone; the bytes belong to the caller, who still needs them after the
// close.
int MemClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

/// Writes `bytes` to `path`, every step checked; the reason in `error` when one fails.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    // Cleared so that a failure is not explained by an older error.
    errno = 0;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The flush stands left of && so that it runs even after a short write. The reason is taken
    // before fclose, which may change errno.
    ok = std::fflush(f) == 0 && ok;
    if (!ok) error = std::strerror(errno);
    // The file is closed in every case, but a close error is reported only if nothing failed
    // earlier, so the first reason is kept.
    if (std::fclose(f) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace

bool Display::Screenshot(const std::string& path) {
    if (!isOpen()) {
        Log::Error("screenshot " + path + ": nothing has been drawn yet");
        return false;
    }
    // A window's back buffer is undefined after presenting, so draw the frame again unpresented.
    if (window_) DrawFrame(engine_.activeScene());
    // Headless needs no redraw, because the offscreen surface still holds the last frame.
    SurfacePtr pixels = ReadPixels();
    if (!pixels) return false;
    MemoryOut png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        Log::Error("screenshot " + path + ": out of memory");
        return false;
    }
    rw->size = MemSize;
    rw->seek = MemSeek;
    rw->read = MemRead;
    rw->write = MemWrite;
    rw->close = MemClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    // The final 1 makes SDL_image close the stream, which frees rw through MemClose; png itself
    // lives on this stack frame and stays readable. An empty result counts as failure even without
    // an error code.
    if (IMG_SavePNG_RW(pixels.get(), rw, 1) != 0 || png.bytes.empty()) {
        Log::Error("screenshot " + path + ": cannot make the PNG (" + IMG_GetError() + ")");
        return false;
    }
    std::string error;
    if (!WriteWholeFile(path, png.bytes, error)) {
        Log::Error("screenshot " + path + ": cannot write the PNG (" + error + ")");
        return false;
    }
    return true;
}

RenderPass* Display::AddPass(std::unique_ptr<RenderPass> pass) {
    RenderPass* p = pass.get();
    // upper_bound places a pass after those of equal order: adding order 2 to 1, 2, 5 gives 1, 2,
    // 2 (new), 5. The returned pointer does not own the pass and ends with RemovePass or Close.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), p->order(),
                               [](int order, const std::unique_ptr<RenderPass>& q) { return order < q->order(); });
    passes_.insert(at, std::move(pass));
    return p;
}

void Display::RemovePass(RenderPass* pass) {
    // Erasing destroys the pass; a pointer that is not in the list changes nothing.
    std::erase_if(passes_, [pass](const std::unique_ptr<RenderPass>& p) { return p.get() == pass; });
}

void Display::SetFullscreen(bool on) {
    // Stored even without a window, so a display opened later starts in the chosen mode.
    options_.fullscreen = on;
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Display::OnWindowEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || !renderer_) return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
        // Texts are rasterised at the output's density so they stay sharp on large and high-DPI screens.
        Vec2 out = outputSize();
        // The smaller ratio is the one the letterbox uses. An output twice the logical size gives
        // 2; one at half size gives 0.5, which is raised to 1 so texts are never rasterised below
        // logical density.
        float scale = std::min(out.x / RenderSettings::kLogicalSize.x, out.y / RenderSettings::kLogicalSize.y);
        renderer_->SetRasterScale(std::max(scale, 1.f));
    }
}

Vec2 Display::windowSize() const {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {float(w), float(h)};
    }
    // Before opening, and when headless, the requested size stands in for a window.
    return {float(options_.width), float(options_.height)};
}

Vec2 Display::outputSize() const {
    if (sdlRenderer_) {
        int w = 0, h = 0;
        // On a high-DPI screen this can exceed the window's size in units, so it serves pixels and
        // not mouse positions.
        if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0) return {float(w), float(h)};
    }
    return windowSize();
}

namespace {
/// The letterbox of the logical screen inside an area of `size`.
void Fit(Vec2 size, float& scale, Vec2& offset) {
    const Vec2 l = RenderSettings::kLogicalSize;
    // For a 1280x720 logical screen in a 1600x720 area the scale is min(1.25, 1) = 1 and the
    // offset (160, 0): a bar of 160 on each side.
    scale = std::min(size.x / l.x, size.y / l.y);
    // An area without width or height would give 0, by which WindowToLogical divides.
    if (scale <= 0) scale = 1;
    offset = (size - l * scale) * 0.5f;
}
}  // namespace

Vec2 Display::WindowToLogical(Vec2 p) const {
    float scale;
    Vec2 offset;
    Fit(windowSize(), scale, offset);
    // Nothing is clamped: a point on a bar maps outside the logical screen, such as x = 80 with an
    // offset of 160 and scale 1, which gives -80.
    return (p - offset) / scale;
}

Vec2 Display::LogicalToWindow(Vec2 p) const {
    float scale;
    Vec2 offset;
    Fit(windowSize(), scale, offset);
    // The exact reverse of WindowToLogical: scale first, then shift past the bar.
    return offset + p * scale;
}

bool HandleWindowEvent(const SDL_Event& event, Engine& engine) {
    Display* display = engine.FindService<Display>();
    // Restoring a maximised window also says "restored": only a pause that was sent is undone.
    auto pause = [&](bool on) {
        if (display) {
            // The flag starts false, so a restore without an earlier pause stops here, as does a
            // repeated pause. Without a display there is no memory and each one reaches the
            // engine.
            if (display->appPaused_ == on) return;
            display->appPaused_ = on;
        }
        engine.NotifyPause(on);
    };
    switch (event.type) {
        case SDL_QUIT:
            engine.NotifyQuit();
            return true;
        // Phones and tablets report going to the background this way instead of by minimising;
        // both share the same pause flag.
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            return true;
        case SDL_WINDOWEVENT:
            // Window events go on to the second switch; the cases above are finished, and other
            // types return false for the caller to handle.
            break;
        default:
            return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            pause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            pause(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine.NotifyQuit();
            break;
        default:
            break;
    }
    // Forwarded whatever the switch did, since size changes fall into its default case;
    // OnWindowEvent picks out the ones it needs.
    if (display) display->OnWindowEvent(event);
    return true;
}

}  // namespace ff
