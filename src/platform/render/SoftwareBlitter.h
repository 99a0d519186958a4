#pragma once
/// The headless picture's own rasteriser: draws axis-aligned textured quads (sprites, tiles, text,
/// mirrored or not) straight into the offscreen ARGB8888 surface with nearest sampling, tint and
/// alpha blending, several times faster than SDL's generic scaled blitters. Quads it cannot draw
/// (rotated ones) are left to SDL. It owns CPU copies of the textures it samples, kept in step by
/// the `Renderer`, which owns the blitter; the target surface belongs to the `Display`.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/SpriteAtlas.h"

namespace ff {

class SoftwareBlitter {
public:
    /// `target` is ARGB8888; `logicalW/H` the logical size SDL letterboxes into it.
    SoftwareBlitter(SDL_Surface* target, int logicalW, int logicalH);

    /// A texture gets a CPU copy (ARGB8888, cleared) that `Upload` keeps equal to it.
    void Track(SDL_Texture* texture, int w, int h, bool blend);
    void Upload(SDL_Texture* texture, const SDL_Rect& rect, const void* pixels, int pitch);
    void Forget(SDL_Texture* texture);
    bool Knows(SDL_Texture* texture) const { return copies_.count(texture) != 0; }

    /// Draws one quad given as four vertices (top-left, top-right, bottom-right, bottom-left of the
    /// picture) in logical pixels, clipped to `clip` (logical, null: none). False, drawing nothing,
    /// if the quad is not axis-aligned.
    bool DrawQuad(SDL_Texture* texture, const SDL_Vertex* v, const SDL_Rect* clip);

    /// Whether the fast paths are taken (on by default): rows of consecutive texels read straight,
    /// and the columns sharing a texel of a scaled quad worked out once. Off, every pixel takes
    /// the general path, which the fast ones must match pixel for pixel.
    void SetFastPaths(bool on) { fastPaths_ = on; }

private:
    static void BlendRun(const uint32_t* src, uint32_t* dst, int n, uint32_t cr, uint32_t cg, uint32_t cb,
                         uint32_t ca, bool blend, bool tinted);
    struct Copy {
        SurfacePtr pixels;
        bool blend;
    };
    SDL_Surface* target_;
    float scale_;
    int offsetX_, offsetY_;
    std::unordered_map<SDL_Texture*, Copy> copies_;
    std::vector<int> columns_;  // per destination column of a quad: source texel x
    // Per destination row of a scaled quad: the columns that read one texel.
    struct Span {
        int texel, first, count;
    };
    std::vector<Span> spans_;
    // What one texel row of a scaled quad puts on each destination row it covers, worked out once
    // for all of them: the spans that show (clear texels dropped), neighbours of one opaque colour
    // joined, each either filled or blended over what lies beneath.
    struct Paint {
        int first, count;
        uint32_t colour;  // the fill; for a blend, (alpha, green) premultiplied
        uint32_t rb;      // a blend's (red, blue) premultiplied
        uint32_t ia;      // 255 - alpha; 0 fills
    };
    std::vector<Paint> paints_;
    bool fastPaths_ = true;
};

}  // namespace ff
