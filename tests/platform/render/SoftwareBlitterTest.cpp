// The blitter's run path (rows of consecutive texels, as unscaled texts draw) must give the
// very pixels of its general path, for glyph-like and coloured textures, every tint and alpha.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/SoftwareBlitter.h"

using namespace ff;

namespace {

SurfacePtr Surface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// Textures are only keys to the blitter.
SDL_Texture* Key(uintptr_t n) { return reinterpret_cast<SDL_Texture*>(n * 64); }

struct Quad {
    float x, y, w, h;  // logical pixels
    float u0, v0, u1, v1;
    SDL_Color colour;
};

std::vector<SDL_Vertex> Corners(const Quad& q) {
    auto at = [&](float x, float y, float u, float v) {
        SDL_Vertex vx;
        vx.position = {x, y};
        vx.color = q.colour;
        vx.tex_coord = {u, v};
        return vx;
    };
    return {at(q.x, q.y, q.u0, q.v0), at(q.x + q.w, q.y, q.u1, q.v0), at(q.x + q.w, q.y + q.h, q.u1, q.v1),
            at(q.x, q.y + q.h, q.u0, q.v1)};
}

struct Picture {
    static constexpr int kW = 96, kH = 64, kTex = 32;
    SurfacePtr target = Surface(kW, kH);
    SoftwareBlitter blitter{target.get(), kW, kH};
    std::mt19937 rng;

    explicit Picture(unsigned seed) : rng(seed) {
        // 1: a glyph page (white, every alpha), 2: a coloured sprite with alpha, 3: opaque.
        for (uintptr_t t = 1; t <= 3; ++t) {
            std::vector<uint32_t> px(size_t(kTex * kTex));
            for (uint32_t& p : px) {
                const uint32_t a = t == 3 ? 255u : (rng() % 4 == 0 ? 0u : rng() % 4 == 0 ? 255u : rng() % 256);
                const uint32_t rgb = t == 1 ? 0xffffffu : rng() & 0xffffffu;
                p = (a << 24) | rgb;
            }
            blitter.Track(Key(t), kTex, kTex, t != 3);
            SDL_Rect all{0, 0, kTex, kTex};
            blitter.Upload(Key(t), all, px.data(), kTex * 4);
        }
        // A busy background with partial alpha, so blending reads the destination.
        auto* p = static_cast<uint32_t*>(target->pixels);
        for (int i = 0; i < kW * kH; ++i) p[i] = rng();
    }
    std::vector<uint8_t> Pixels() const {
        const auto* p = static_cast<const uint8_t*>(target->pixels);
        return {p, p + size_t(target->pitch) * size_t(kH)};
    }
};

}  // namespace

TEST(SoftwareBlitter, TheRunPathDrawsTheSamePixelsAsTheGeneralPath) {
    const SDL_Color colours[] = {{255, 255, 255, 255}, {255, 216, 77, 255}, {255, 255, 255, 128},
                                 {40, 200, 90, 3},     {0, 0, 0, 255},      {255, 255, 255, 0}};
    int runs = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Picture fast(seed), general(seed);
        general.blitter.SetFastPaths(false);
        std::mt19937 rng(seed * 7919u);
        for (int q = 0; q < 60; ++q) {
            Quad quad;
            const uintptr_t texture = 1 + rng() % 3;
            const float tw = float(1 + rng() % Picture::kTex), th = float(1 + rng() % Picture::kTex);
            const float tx = float(rng() % (Picture::kTex - int(tw) + 1)), ty = float(rng() % (Picture::kTex - int(th) + 1));
            // Mostly unscaled, at whole and at fractional positions, some off the picture's edge;
            // some scaled or mirrored.
            const int kind = int(rng() % 4);
            const float scale = kind == 3 ? 0.5f + float(rng() % 5) * 0.5f : 1.f;
            quad.w = tw * scale;
            quad.h = th * scale;
            quad.x = float(int(rng() % (Picture::kW + 20)) - 10) + (kind == 1 ? 0.37f : 0.f);
            quad.y = float(int(rng() % (Picture::kH + 20)) - 10) + (kind == 1 ? 0.61f : 0.f);
            quad.u0 = tx / Picture::kTex;
            quad.u1 = (tx + tw) / Picture::kTex;
            quad.v0 = ty / Picture::kTex;
            quad.v1 = (ty + th) / Picture::kTex;
            if (kind == 2) std::swap(quad.u0, quad.u1);
            quad.colour = colours[rng() % std::size(colours)];
            const auto v = Corners(quad);
            const bool clipped = rng() % 5 == 0;
            const SDL_Rect clip{5, 7, 50, 30};
            ASSERT_TRUE(fast.blitter.DrawQuad(Key(texture), v.data(), clipped ? &clip : nullptr));
            ASSERT_TRUE(general.blitter.DrawQuad(Key(texture), v.data(), clipped ? &clip : nullptr));
            runs += kind != 3;
        }
        EXPECT_TRUE(fast.Pixels() == general.Pixels());
    }
    EXPECT_GT(runs, 0);
}

TEST(SoftwareBlitter, AWhiteGlyphTakesTheColourAndBlendsByItsAlpha) {
    Picture s(1);
    auto* bg = static_cast<uint32_t*>(s.target->pixels);
    for (int i = 0; i < Picture::kW * Picture::kH; ++i) bg[i] = 0xff000000u;  // opaque black
    // One texel row of a glyph: clear, half, full.
    const uint32_t row[3] = {0x00ffffffu, 0x80ffffffu, 0xffffffffu};
    s.blitter.Track(Key(9), 3, 1, true);
    SDL_Rect all{0, 0, 3, 1};
    s.blitter.Upload(Key(9), all, row, 12);
    const auto v = Corners({10, 10, 3, 1, 0, 0, 1, 1, {200, 100, 50, 255}});
    ASSERT_TRUE(s.blitter.DrawQuad(Key(9), v.data(), nullptr));
    const uint32_t* at = bg + 10 * (s.target->pitch / 4) + 10;
    EXPECT_EQ(at[0], 0xff000000u);
    EXPECT_EQ(at[1], 0xff643219u) << "half of (200, 100, 50) over black";
    EXPECT_EQ(at[2], 0xffc86432u);
}

// Pixel art scaled up: neighbouring texels of one colour make long stretches, filled or blended
// many pixels at once; they must come out as the general path draws them, pixel for pixel.
TEST(SoftwareBlitter, LongStretchesOfOneTexelColourMatchTheGeneralPath) {
    const SDL_Color colours[] = {{255, 255, 255, 255}, {255, 216, 77, 255}, {255, 255, 255, 128}, {40, 200, 90, 3}};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Picture fast(seed), general(seed);
        general.blitter.SetFastPaths(false);
        // Blocks of 1 to 8 texels of one colour along each row, every kind of alpha.
        std::mt19937 rng(seed * 104729u);
        std::vector<uint32_t> px(size_t(Picture::kTex * Picture::kTex));
        for (int y = 0; y < Picture::kTex; ++y)
            for (int x = 0; x < Picture::kTex;) {
                const uint32_t a = rng() % 3 == 0 ? 0u : rng() % 3 == 0 ? 255u : 1 + rng() % 254;
                const uint32_t p = (a << 24) | (rng() & 0xffffffu);
                for (int n = 1 + int(rng() % 8); n > 0 && x < Picture::kTex; --n, ++x) px[size_t(y * Picture::kTex + x)] = p;
            }
        for (Picture* pic : {&fast, &general}) {
            pic->blitter.Track(Key(4), Picture::kTex, Picture::kTex, true);
            SDL_Rect all{0, 0, Picture::kTex, Picture::kTex};
            pic->blitter.Upload(Key(4), all, px.data(), Picture::kTex * 4);
        }
        for (int q = 0; q < 20; ++q) {
            const float scale = 1.5f + float(rng() % 10) * 0.5f;
            const float tw = float(2 + rng() % 14), th = float(2 + rng() % 14);
            Quad quad{float(int(rng() % 80) - 20), float(int(rng() % 50) - 10), tw * scale, th * scale,
                      0, 0, tw / Picture::kTex, th / Picture::kTex, colours[rng() % std::size(colours)]};
            if (rng() % 2) std::swap(quad.u0, quad.u1);
            const auto v = Corners(quad);
            ASSERT_TRUE(fast.blitter.DrawQuad(Key(4), v.data(), nullptr));
            ASSERT_TRUE(general.blitter.DrawQuad(Key(4), v.data(), nullptr));
        }
        EXPECT_TRUE(fast.Pixels() == general.Pixels());
    }
}
