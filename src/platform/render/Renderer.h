#pragma once
/// The drawing API: sprites, rectangles, geometry and text in logical screen pixels (origin
/// top-left, y down), over SDL's renderer. Quads that share a texture are gathered into one
/// SDL_RenderGeometry call (a batch); `stats()` counts batches and quads of the current frame.
///
/// Owned by the `Display`, which begins and ends every frame. Anything that draws (cameras,
/// render passes, the interface canvas) does so between those, through this object. The renderer
/// owns every GPU texture: those made from sprite atlases (one per atlas, its looks stacked) and
/// the text pages.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextStyle.h"

namespace ff {

class TextCache;
class SoftwareBlitter;

/// Counters of one frame.
struct RenderStats {
    int batches = 0;       // SDL draw calls issued
    int quads = 0;         // sprite, tile, text and rectangle quads submitted
    int textRasterised = 0;  // texts rendered by the font this frame (cache misses)
};

/// A vertex of `DrawGeometry`: logical screen position, colour, and texture coordinates 0..1 of
/// the sprite's rectangle.
struct Vertex2D {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

/// Which way a sprite's texels are mirrored.
struct SpriteFlip {
    bool x = false, y = false;
};

class Renderer {
public:
    /// `sdl` is not owned.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }

    // --- Frame (the display calls these)
    /// Headless: draw axis-aligned quads straight into this ARGB8888 surface (the one SDL's
    /// software renderer draws into), far faster than SDL's scaled blitters. Call before drawing.
    void SetSoftwareTarget(SDL_Surface* argb8888, int logicalW, int logicalH);
    void BeginFrame();
    /// Fills the whole output, letterbox included.
    void Clear(Color color);
    /// Issues everything gathered; call before any direct use of SDL and before presenting.
    void Flush();
    const RenderStats& stats() const { return stats_; }

    // --- Drawing
    /// The sprite stretched over `dst`, tinted (multiplied) by `tint`, in the look of `material`.
    void DrawSprite(const Sprite& sprite, const Rect& dst, Color tint = Color::White(), SpriteFlip flip = {},
                    const Material* material = nullptr);
    /// The sprite on a free quad, corners in order top-left, top-right, bottom-right, bottom-left
    /// of the picture (rotated and mirrored sprites).
    void DrawSpriteQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint = Color::White(),
                        const Material* material = nullptr);
    /// A tile of a tilemap: like DrawSpriteQuad, but a fully opaque sprite at full alpha is drawn
    /// without blending (the same picture, far cheaper on the software renderer). Tiles of one
    /// layer are all opaque or all not, so this keeps their batch whole.
    void DrawTile(const Sprite& sprite, const Vec2 (&corners)[4], Color tint = Color::White());
    /// A part of the sprite: `uv` is a rectangle in 0..1 of the sprite (0, 0 top-left), drawn at `dst`.
    void DrawSpritePart(const Sprite& sprite, const Rect& uv, const Rect& dst, Color tint = Color::White());
    /// Triangles of a sprite (null: untextured, the vertex colours alone); `indices` by three.
    void DrawGeometry(const Sprite* sprite, std::span<const Vertex2D> vertices, std::span<const int> indices);
    void FillRect(const Rect& rect, Color color);
    /// Sets every pixel of `rect` to `color`, without blending (a camera's background).
    void ClearRect(const Rect& rect, Color color);
    /// The rectangle's border, `thickness` pixels inward.
    void DrawRect(const Rect& rect, Color color, float thickness = 1.f);

    // --- Text (SDL_ttf; each text is rasterised once per size and style and kept in shared pages)
    /// Draws `utf8` with its top-left at `topLeft`, lines aligned by the anchor's column.
    void DrawText(std::string_view utf8, const TextStyle& style, Vec2 topLeft, float alpha = 1.f);
    /// Draws `utf8` placed in `box` by the style's anchor (wrapped to the box width if the style wraps).
    void DrawTextInBox(std::string_view utf8, const TextStyle& style, const Rect& box, float alpha = 1.f);
    /// The size the text takes (its content size), in logical pixels.
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style);
    /// The font file in use (after the FF_FONT variable and assets/Fonts/config.json).
    const std::string& fontPath() const;
    /// Chooses the font file; false (logged) if it cannot be opened, and the previous font stays.
    bool SetFontPath(const std::string& path);

    // --- Clipping (nested; each clip is intersected with the one around it)
    void PushClip(const Rect& rect);
    void PopClip();

    /// Texel to output pixel ratio texts are rasterised at (window pixels per logical pixel).
    void SetRasterScale(float scale);

private:
    friend class TextCache;
    struct AtlasTextures;
    struct LookTexture {
        SDL_Texture* texture = nullptr;
        float rowOffset = 0;  // texel rows above the look in its texture
        float invWidth = 0, invHeight = 0;
    };
    void DrawSpriteQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, const Material* material,
                        bool unblendedIfOpaque);
    // Every texture goes through these, so the software rasteriser keeps its copies.
    SDL_Texture* MakeTexture(int w, int h, bool blend, bool linear);
    void UploadTexture(SDL_Texture* texture, const SDL_Rect& rect, const void* argb8888, int pitch);
    void DestroyTexture(SDL_Texture* texture);
    bool MakeAtlasTextures(const SpriteAtlas& atlas, bool combined, bool blend,
                           SDL_Texture* (&out)[size_t(SpriteAtlas::Look::Count)]);
    void SyncSdl();
    LookTexture TextureOf(const SpriteAtlas& atlas, SpriteAtlas::Look look, bool solid = false);
    void Quad(SDL_Texture* texture, const Vec2 (&corners)[4], float u0, float v0, float u1, float v1, Color c);
    void FlushIfTextureChanges(SDL_Texture* texture);
    void ApplyClip();

    SDL_Renderer* sdl_;
    RenderStats stats_;
    // The batch being gathered.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // GPU textures per atlas id: one per look, remade when the atlas version changes.
    std::unordered_map<int, std::unique_ptr<AtlasTextures>> atlasTextures_;
    std::unique_ptr<TextCache> text_;
    std::vector<SDL_Rect> clips_;
    std::unique_ptr<SoftwareBlitter> soft_;
    bool batchQuadsOnly_ = true;  // the batch holds only quads made by Quad()
    bool sdlPending_ = false;     // SDL has queued drawing not yet in the picture
};

}  // namespace ff
