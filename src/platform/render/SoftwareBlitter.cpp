#include "platform/render/SoftwareBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ff {

namespace {

/// x * a / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t a) {
    uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

/// Mul255 of two byte lanes at once (bits 0-7 and 16-23): each lane's product fits its 16 bits,
/// so the lanes never carry into each other and each comes out as Mul255 would give it.
inline uint32_t Mul255Pair(uint32_t lanes, uint32_t a) {
    uint32_t t = lanes * a + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

/// `d` under a colour already multiplied by its alpha sa: (sa, g) and (r, b) as byte lanes, and
/// ia = 255 - sa. The sums stay within a byte, as sa + ia = 255.
inline uint32_t Over(uint32_t d, uint32_t premulAG, uint32_t premulRB, uint32_t ia) {
    const uint32_t rb = Mul255Pair(d & 0x00ff00ffu, ia) + premulRB;
    const uint32_t ag = Mul255Pair((d >> 8) & 0x00ff00ffu, ia) + premulAG;
    return (ag << 8) | rb;
}

/// Over for a stretch of pixels under one colour; four at a time where the compiler has vectors
/// (the same lane arithmetic, so the same bytes).
inline void OverStretch(uint32_t* d, int n, uint32_t premulAG, uint32_t premulRB, uint32_t ia) {
    int k = 0;
#if defined(__GNUC__)
    // Each colour byte sits alone in a 16-bit lane (blue, green, red, alpha of four pixels), as
    // the 32-bit lanes of Over hold them two by two: no product or sum leaves its 16 bits.
    typedef uint16_t Lanes __attribute__((vector_size(16)));
    const Lanes low = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    const Lanes half = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    const auto inv = uint16_t(ia);
    const Lanes rb = {uint16_t(premulRB), uint16_t(premulRB >> 16), uint16_t(premulRB), uint16_t(premulRB >> 16),
                      uint16_t(premulRB), uint16_t(premulRB >> 16), uint16_t(premulRB), uint16_t(premulRB >> 16)};
    const Lanes ag = {uint16_t(premulAG), uint16_t(premulAG >> 16), uint16_t(premulAG), uint16_t(premulAG >> 16),
                      uint16_t(premulAG), uint16_t(premulAG >> 16), uint16_t(premulAG), uint16_t(premulAG >> 16)};
    for (; k + 4 <= n; k += 4) {
        Lanes v;
        std::memcpy(&v, d + k, sizeof v);
        Lanes lo = (v & low) * inv + half;
        lo = ((lo + (lo >> 8)) >> 8) + rb;
        Lanes hi = (v >> 8) * inv + half;
        hi = ((hi + (hi >> 8)) >> 8) + ag;
        v = (hi << 8) | lo;
        std::memcpy(d + k, &v, sizeof v);
    }
#endif
    for (; k < n; ++k) d[k] = Over(d[k], premulAG, premulRB, ia);
}

/// One texel tinted by the colour and blended over `d`: the general path.
inline void BlendPixel(uint32_t s, uint32_t& d, uint32_t cr, uint32_t cg, uint32_t cb, uint32_t ca, bool blend,
                       bool tinted) {
    uint32_t sa = blend ? Mul255(s >> 24, ca) : 255u;
    if (sa == 0) return;
    uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
    if (tinted) {
        sr = Mul255(sr, cr);
        sg = Mul255(sg, cg);
        sb = Mul255(sb, cb);
    }
    if (sa == 255) {
        d = 0xff000000u | (sr << 16) | (sg << 8) | sb;
        return;
    }
    uint32_t ia = 255 - sa;
    uint32_t r = Mul255(sr, sa) + Mul255((d >> 16) & 0xff, ia);
    uint32_t g = Mul255(sg, sa) + Mul255((d >> 8) & 0xff, ia);
    uint32_t b = Mul255(sb, sa) + Mul255(d & 0xff, ia);
    uint32_t a = sa + Mul255(d >> 24, ia);
    d = (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

void SoftwareBlitter::BlendRun(const uint32_t* src, uint32_t* dst, int n, uint32_t cr, uint32_t cg, uint32_t cb,
                               uint32_t ca, bool blend, bool tinted) {
    // The same arithmetic as BlendPixel, with what a glyph run allows taken out of the loop:
    // a clear texel costs one test, a full colour is one multiply-free alpha (x * 255 / 255 is
    // x), and a white texel (all of a glyph's) tints to the colour itself.
    const bool fullColour = ca == 255;
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i];
        uint32_t sa = 255u;
        if (blend) {
            const uint32_t texelAlpha = s >> 24;
            if (texelAlpha == 0) continue;
            sa = fullColour ? texelAlpha : Mul255(texelAlpha, ca);
            if (sa == 0) continue;
        }
        uint32_t sr, sg, sb;
        if ((s & 0xffffffu) == 0xffffffu) {
            sr = cr, sg = cg, sb = cb;
        } else if (tinted) {
            sr = Mul255((s >> 16) & 0xff, cr);
            sg = Mul255((s >> 8) & 0xff, cg);
            sb = Mul255(s & 0xff, cb);
        } else {
            sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
        }
        if (sa == 255) {
            dst[i] = 0xff000000u | (sr << 16) | (sg << 8) | sb;
            continue;
        }
        dst[i] = Over(dst[i], (sa << 16) | Mul255(sg, sa), (Mul255(sr, sa) << 16) | Mul255(sb, sa), 255 - sa);
    }
}

SoftwareBlitter::SoftwareBlitter(SDL_Surface* target, int logicalW, int logicalH) : target_(target) {
    // The same letterbox SDL computes for its logical size, so SDL's own draws line up with ours.
    int w = target->w, h = target->h;
    float want = float(logicalW) / float(logicalH), real = float(w) / float(h);
    offsetX_ = offsetY_ = 0;
    if (std::fabs(want - real) < 0.0001f) {
        scale_ = float(w) / float(logicalW);
    } else if (want > real) {
        scale_ = float(w) / float(logicalW);
        offsetY_ = (h - int(std::floor(logicalH * scale_))) / 2;
    } else {
        scale_ = float(h) / float(logicalH);
        offsetX_ = (w - int(std::floor(logicalW * scale_))) / 2;
    }
    columns_.reserve(size_t(w));
    spans_.reserve(size_t(w));
    paints_.reserve(size_t(w));
}

void SoftwareBlitter::Track(SDL_Texture* texture, int w, int h, bool blend) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return;
    SDL_FillRect(s.get(), nullptr, 0);
    copies_[texture] = {std::move(s), blend};
}

void SoftwareBlitter::Upload(SDL_Texture* texture, const SDL_Rect& r, const void* pixels, int pitch) {
    auto it = copies_.find(texture);
    if (it == copies_.end()) return;
    SDL_Surface* s = it->second.pixels.get();
    SDL_Rect c;
    SDL_Rect all{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&r, &all, &c)) return;
    for (int y = 0; y < c.h; ++y) {
        const auto* src = static_cast<const Uint8*>(pixels) + (c.y - r.y + y) * pitch + (c.x - r.x) * 4;
        auto* dst = static_cast<Uint8*>(s->pixels) + (c.y + y) * s->pitch + c.x * 4;
        std::memcpy(dst, src, size_t(c.w) * 4);
    }
}

void SoftwareBlitter::Forget(SDL_Texture* texture) { copies_.erase(texture); }

bool SoftwareBlitter::DrawQuad(SDL_Texture* texture, const SDL_Vertex* v, const SDL_Rect* clip) {
    auto it = copies_.find(texture);
    if (it == copies_.end()) return false;
    // Axis-aligned, mirrored or not: top edge level, left edge upright.
    if (v[0].position.y != v[1].position.y || v[3].position.y != v[2].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
        return false;
    const SDL_Surface* src = it->second.pixels.get();
    const bool blend = it->second.blend;

    // Output pixels whose centres fall inside the quad.
    float x0 = v[0].position.x * scale_ + offsetX_, x1 = v[1].position.x * scale_ + offsetX_;
    float y0 = v[0].position.y * scale_ + offsetY_, y1 = v[3].position.y * scale_ + offsetY_;
    float u0 = v[0].tex_coord.x * src->w, u1 = v[1].tex_coord.x * src->w;
    float t0 = v[0].tex_coord.y * src->h, t1 = v[3].tex_coord.y * src->h;
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(u0, u1);
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        std::swap(t0, t1);
    }
    int px0 = int(std::ceil(x0 - 0.5f)), px1 = int(std::ceil(x1 - 0.5f));
    int py0 = int(std::ceil(y0 - 0.5f)), py1 = int(std::ceil(y1 - 0.5f));
    int cx0 = 0, cy0 = 0, cx1 = target_->w, cy1 = target_->h;
    if (clip) {
        cx0 = std::max(cx0, int(std::lround(clip->x * scale_)) + offsetX_);
        cy0 = std::max(cy0, int(std::lround(clip->y * scale_)) + offsetY_);
        cx1 = std::min(cx1, int(std::lround((clip->x + clip->w) * scale_)) + offsetX_);
        cy1 = std::min(cy1, int(std::lround((clip->y + clip->h) * scale_)) + offsetY_);
    }
    int bx0 = std::max(px0, cx0), bx1 = std::min(px1, cx1);
    int by0 = std::max(py0, cy0), by1 = std::min(py1, cy1);
    if (bx0 >= bx1 || by0 >= by1) return true;

    // The source texel of each column, clamped to the quad's texels.
    float du = (u1 - u0) / (x1 - x0), dt = (t1 - t0) / (y1 - y0);
    int umin = int(std::floor(std::min(u0, u1) + 1e-3f)), umax = int(std::ceil(std::max(u0, u1) - 1e-3f)) - 1;
    int tmin = int(std::floor(std::min(t0, t1) + 1e-3f)), tmax = int(std::ceil(std::max(t0, t1) - 1e-3f)) - 1;
    umin = std::max(umin, 0);
    umax = std::min(umax, src->w - 1);
    tmin = std::max(tmin, 0);
    tmax = std::min(tmax, src->h - 1);
    if (umin > umax || tmin > tmax) return true;
    columns_.resize(size_t(bx1 - bx0));
    for (int x = bx0; x < bx1; ++x)
        columns_[size_t(x - bx0)] = std::clamp(int(std::floor(u0 + (x + 0.5f - x0) * du)), umin, umax);

    const uint32_t cr = v[0].color.r, cg = v[0].color.g, cb = v[0].color.b, ca = v[0].color.a;
    const bool tinted = cr != 255 || cg != 255 || cb != 255;
    const int* cols = columns_.data();
    const int n = bx1 - bx0;
    // Unscaled across (texts rasterised at the output's resolution): each row is a run of
    // consecutive texels, read straight.
    bool run = fastPaths_;
    for (int i = 1; run && i < n; ++i) run = cols[i] == cols[0] + i;
    spans_.clear();
    if (fastPaths_ && !run)
        for (int i = 0; i < n;) {
            int j = i + 1;
            while (j < n && cols[j] == cols[i]) ++j;
            spans_.push_back({cols[i], i, j - i});
            i = j;
        }
    int lastTy = -1;
    paints_.resize(spans_.size());
    Paint* paints = paints_.data();
    size_t painted = 0;
    for (int y = by0; y < by1; ++y) {
        int ty = std::clamp(int(std::floor(t0 + (y + 0.5f - y0) * dt)), tmin, tmax);
        const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(src->pixels) + ty * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch) + bx0;
        if (!blend && !tinted) {
            // Opaque: a row reading the texel row of the one above is a copy of it.
            const bool again = fastPaths_ && ty == lastTy;
            lastTy = ty;
            if (again)
                std::memcpy(drow, reinterpret_cast<const uint8_t*>(drow) - target_->pitch, size_t(n) * 4);
            else if (spans_.empty())
                for (int i = 0; i < n; ++i) drow[i] = srow[cols[i]] | 0xff000000u;
            else
                for (const Span& span : spans_) std::fill_n(drow + span.first, span.count, srow[span.texel] | 0xff000000u);
            continue;
        }
        if (run) {
            BlendRun(srow + cols[0], drow, n, cr, cg, cb, ca, blend, tinted);
            continue;
        }
        if (!fastPaths_) {
            for (int i = 0; i < n; ++i) BlendPixel(srow[cols[i]], drow[i], cr, cg, cb, ca, blend, tinted);
            continue;
        }
        // Scaled up, a texel covers several pixels and a texel row several rows: each texel's
        // colour is worked out once per texel row, and where it is opaque (as most of pixel art
        // is) the pixels are just filled.
        if (ty != lastTy) {
            lastTy = ty;
            painted = 0;
            for (const Span& span : spans_) {
                const uint32_t t = srow[span.texel];
                const uint32_t sa = blend ? Mul255(t >> 24, ca) : 255u;
                if (sa == 0) continue;
                uint32_t sr = (t >> 16) & 0xff, sg = (t >> 8) & 0xff, sb = t & 0xff;
                if (tinted) {
                    sr = Mul255(sr, cr);
                    sg = Mul255(sg, cg);
                    sb = Mul255(sb, cb);
                }
                Paint next;
                if (sa == 255)
                    next = {span.first, span.count, 0xff000000u | (sr << 16) | (sg << 8) | sb, 0, 0};
                else
                    next = {span.first, span.count, (sa << 16) | Mul255(sg, sa), (Mul255(sr, sa) << 16) | Mul255(sb, sa),
                            255 - sa};
                // Neighbours that put the same on each pixel are one stretch.
                if (painted > 0) {
                    Paint& last = paints[painted - 1];
                    if (last.first + last.count == next.first && last.colour == next.colour && last.rb == next.rb &&
                        last.ia == next.ia) {
                        last.count += next.count;
                        continue;
                    }
                }
                paints[painted++] = next;
            }
        }
        for (size_t i = 0; i < painted; ++i) {
            const Paint& paint = paints[i];
            uint32_t* d = drow + paint.first;
            if (paint.ia == 0)
                std::fill_n(d, paint.count, paint.colour);
            else
                OverStretch(d, paint.count, paint.colour, paint.rb, paint.ia);
        }
    }
    return true;
}

}  // namespace ff
