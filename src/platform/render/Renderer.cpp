/*
 * Gathers textured quads into one batch and hands it on when the texture, clip or kind of drawing
 * changes or it is full, so things appear in the order they were asked for. Sprites, text and
 * filled rectangles all end in Quad; DrawGeometry, Clear and ClearRect flush first and go around
 * it. A flushed batch goes to SDL or, once SetSoftwareTarget has been called, to a software
 * blitter that writes into the target surface itself; sdlPending_ records SDL work that has to
 * land before the blitter writes. BeginFrame resets batch, clips and counters.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/SoftwareBlitter.h"
#include "platform/render/TextCache.h"

namespace ff {

/// One texture per atlas holding its looks one above the other (normal, silhouette, grey), so a
/// flashing or grey sprite batches with its neighbours; separate textures if that is too tall.
/// An unblended twin of the same texels draws opaque sprites (floors, walls) cheaply.
struct Renderer::AtlasTextures {
    Renderer* owner = nullptr;
    int version = -1;
    bool combined = true;
    SDL_Texture* looks[2][size_t(SpriteAtlas::Look::Count)] = {};  // [solid][look]; shared when combined
    int rowsPerLook = 0;  // texel rows from one look to the next in the combined texture
    int textureHeight = 0;

    // Reads combined to know whether a set shares one texture, destroyed once, or holds one per
    // look, so it has to run before combined changes.
    void Release() {
        for (auto& set : looks) {
            if (combined) {
                if (set[0]) owner->DestroyTexture(set[0]);
            } else {
                for (auto* t : set)
                    if (t) owner->DestroyTexture(t);
            }
            for (auto*& t : set) t = nullptr;
        }
    }
    ~AtlasTextures() { Release(); }
};

namespace {

constexpr size_t kBatchQuads = 4096;

SDL_Color ToSdl(Color c) {
    // Clamped before scaling, as a value above 1 would not fit a Uint8; 0.5 gives 127.5, rounded
    // to 128.
    auto b = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}


}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), text_(std::make_unique<TextCache>(*this)) {
    // Room for a full batch: 4096 quads make 16384 vertices and 24576 indices.
    vertices_.reserve(kBatchQuads * 4);
    indices_.reserve(kBatchQuads * 6);
    clips_.reserve(16);
}

Renderer::~Renderer() {
    text_.reset();
    // Atlas textures are released through DestroyTexture, which uses soft_, so the blitter goes
    // last.
    atlasTextures_.clear();
    soft_.reset();
}

void Renderer::BeginFrame() {
    stats_ = {};
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    text_->BeginFrame();
}

void Renderer::Flush() {
    if (indices_.empty()) {
        batchQuadsOnly_ = true;
        return;
    }
    // The blitter takes a batch only if it consists of whole quads, four vertices each, and it
    // knows the texture; the loop below relies on that and steps through the vertices, ignoring
    // the indices.
    if (soft_ && batchQuadsOnly_ && soft_->Knows(batchTexture_)) {
        // Our own rasteriser writes into the picture now, so SDL's queued work must land first.
        SyncSdl();
        const SDL_Rect* clip = clips_.empty() ? nullptr : &clips_.back();
        static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
        for (size_t q = 0; q + 4 <= vertices_.size(); q += 4) {
            if (soft_->DrawQuad(batchTexture_, &vertices_[q], clip)) continue;
            SDL_RenderGeometry(sdl_, batchTexture_, &vertices_[q], 4, kQuadIndices, 6);  // rotated
            sdlPending_ = true;
            // Lands at once, because the next quad may be written straight into the picture and
            // must come out on top.
            SyncSdl();
        }
    } else {
        SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
        sdlPending_ = true;
    }
    ++stats_.batches;
    vertices_.clear();
    indices_.clear();
    batchQuadsOnly_ = true;
}

void Renderer::SyncSdl() {
    if (!sdlPending_) return;
    SDL_RenderFlush(sdl_);
    sdlPending_ = false;
}

// MakeTexture tells the blitter of a texture only while soft_ is set, so textures made before this
// call are not announced to it. A surface in another pixel format is ignored, and drawing goes on
// as before.
void Renderer::SetSoftwareTarget(SDL_Surface* argb8888, int logicalW, int logicalH) {
    if (!argb8888 || argb8888->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    soft_ = std::make_unique<SoftwareBlitter>(argb8888, logicalW, logicalH);
}

void Renderer::Clear(Color color) {
    Flush();
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
    sdlPending_ = true;
}

// The size test keeps a batch at 4096 quads: at 16384 vertices another four would not fit, so it
// is flushed even though the texture is the same.
void Renderer::FlushIfTextureChanges(SDL_Texture* texture) {
    if (texture != batchTexture_ || vertices_.size() + 4 > kBatchQuads * 4) {
        Flush();
        batchTexture_ = texture;
    }
}

namespace {
constexpr int kLookGap = 2;  // transparent rows between the looks of a combined texture
}  // namespace

SDL_Texture* Renderer::MakeTexture(int w, int h, bool blend, bool linear) {
    // ARGB8888: the software renderer's own format, so nothing converts while drawing.
    SDL_Texture* tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (soft_) soft_->Track(tex, w, h, blend);
    return tex;
}

// Both SDL and the blitter get the texels, since either may draw a batch with this texture.
void Renderer::UploadTexture(SDL_Texture* tex, const SDL_Rect& rect, const void* argb, int pitch) {
    SDL_UpdateTexture(tex, &rect, argb, pitch);
    if (soft_) soft_->Upload(tex, rect, argb, pitch);
}

void Renderer::DestroyTexture(SDL_Texture* tex) {
    if (!tex) return;
    // Gathered quads still refer to the texture, so they are drawn while it exists.
    if (tex == batchTexture_) Flush();
    if (soft_) soft_->Forget(tex);
    SDL_DestroyTexture(tex);
}

bool Renderer::MakeAtlasTextures(const SpriteAtlas& atlas, bool combined, bool blend,
                                 SDL_Texture* (&out)[size_t(SpriteAtlas::Look::Count)]) {
    int w = atlas.width(), h = atlas.height();
    auto upload = [&](SDL_Texture* tex, const SDL_Rect& r, SDL_Surface* img) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return;
        UploadTexture(tex, r, argb->pixels, argb->pitch);
        SDL_FreeSurface(argb);
    };
    if (combined) {
        // TextureOf computes the same sum for its size check and texture height; the two must
        // match. An atlas 256 rows high needs 772: looks at rows 0, 258 and 516, with two clear
        // rows after the first and second.
        int total = h * 3 + kLookGap * 2;
        SDL_Texture* tex = MakeTexture(w, total, blend, false);
        if (!tex) return false;
        // A new static texture has undefined contents, so the gap rows are cleared explicitly.
        // Each row is w texels of 4 bytes, hence the pitch below.
        std::vector<Uint32> clear(size_t(w) * kLookGap, 0u);
        for (int i = 0; i < 3; ++i) {
            if (SDL_Surface* img = atlas.image(SpriteAtlas::Look(i))) upload(tex, {0, i * (h + kLookGap), w, h}, img);
            if (i < 2) UploadTexture(tex, {0, i * (h + kLookGap) + h, w, kLookGap}, clear.data(), w * 4);
        }
        for (auto*& l : out) l = tex;
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        SDL_Surface* img = atlas.image(SpriteAtlas::Look(i));
        out[i] = img ? MakeTexture(w, h, blend, false) : nullptr;
        if (out[i]) upload(out[i], {0, 0, w, h}, img);
    }
    // Only the normal look is required; another one that is missing stays null, and drawing with
    // it is skipped.
    return out[0] != nullptr;
}

Renderer::LookTexture Renderer::TextureOf(const SpriteAtlas& atlas, SpriteAtlas::Look look, bool solid) {
    auto& slot = atlasTextures_[atlas.id()];
    if (!slot) {
        slot = std::make_unique<AtlasTextures>();
        slot->owner = this;
    }
    AtlasTextures& t = *slot;
    int w = atlas.width(), h = atlas.height();
    if (w <= 0 || h <= 0) return {};
    if (t.version != atlas.version()) {
        Flush();  // a gathered quad may still use the old texture
        t.Release();
        // Stored before the attempt, so a failure is logged once per atlas version instead of at
        // each draw.
        t.version = atlas.version();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl_, &info);
        int total = h * 3 + kLookGap * 2;
        // A limit of 0 means SDL reports none, so the combined texture is tried. If making it
        // fails, the code below falls back to one texture per look.
        t.combined = info.max_texture_height == 0 || total <= info.max_texture_height;
        if (!MakeAtlasTextures(atlas, t.combined, true, t.looks[0]) && t.combined) {
            t.combined = false;
            MakeAtlasTextures(atlas, false, true, t.looks[0]);
        }
        if (!t.looks[0][0]) {
            Log::Error("sprite atlas " + atlas.path() + ": cannot make a texture (" + SDL_GetError() + ")");
            return {};
        }
        t.rowsPerLook = t.combined ? h + kLookGap : 0;
        t.textureHeight = t.combined ? total : h;
    }
    // The unblended set is made on first use. If that fails, the blended set stands in, which
    // draws the same opaque texels at a higher cost.
    if (solid && !t.looks[1][size_t(look)] && !MakeAtlasTextures(atlas, t.combined, false, t.looks[1]))
        solid = false;
    LookTexture out;
    out.texture = t.looks[solid ? 1 : 0][size_t(look)];
    out.rowOffset = float(t.rowsPerLook * int(look));
    out.invWidth = 1.f / float(w);
    out.invHeight = 1.f / float(t.textureHeight);
    return out;
}

void Renderer::Quad(SDL_Texture* texture, const Vec2 (&c)[4], float u0, float v0, float u1, float v1, Color color) {
    FlushIfTextureChanges(texture);
    SDL_Color col = ToSdl(color);
    // Tested after rounding, so an alpha below half of 1/255 is skipped as well.
    if (col.a == 0) return;
    int base = int(vertices_.size());
    vertices_.push_back({{c[0].x, c[0].y}, col, {u0, v0}});
    vertices_.push_back({{c[1].x, c[1].y}, col, {u1, v0}});
    vertices_.push_back({{c[2].x, c[2].y}, col, {u1, v1}});
    vertices_.push_back({{c[3].x, c[3].y}, col, {u0, v1}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    ++stats_.quads;
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& dst, Color tint, SpriteFlip flip, const Material* material) {
    float l = dst.x, r = dst.x + dst.w, t = dst.y, b = dst.y + dst.h;
    // Swapping the edges mirrors the quad while the texture coordinates stay put: the left of the
    // sprite lands on the right edge.
    if (flip.x) std::swap(l, r);
    if (flip.y) std::swap(t, b);
    const Vec2 corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    DrawSpriteQuad(sprite, corners, tint, material);
}

void Renderer::DrawTile(const Sprite& sprite, const Vec2 (&corners)[4], Color tint) {
    DrawSpriteQuad(sprite, corners, tint, nullptr, true);
}

void Renderer::DrawSpriteQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, const Material* material) {
    DrawSpriteQuad(sprite, corners, tint, material, false);
}

void Renderer::DrawSpriteQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, const Material* material,
                              bool unblendedIfOpaque) {
    if (!sprite.atlas || sprite.rect.w <= 0 || sprite.rect.h <= 0) return;
    const SpriteAtlas& atlas = *sprite.atlas;
    const TexelRect& r = sprite.rect;
    auto draw = [&](SpriteAtlas::Look look, const Vec2 (&q)[4], Color c) {
        // Opaque texels at full alpha need no blending; silhouettes always blend over.
        bool solid = unblendedIfOpaque && sprite.opaque && look != SpriteAtlas::Look::Silhouette && c.a >= 1.f;
        LookTexture t = TextureOf(atlas, look, solid);
        if (!t.texture) return;
        float u0 = r.x * t.invWidth, u1 = (r.x + r.w) * t.invWidth;
        float v0 = (t.rowOffset + r.y) * t.invHeight, v1 = (t.rowOffset + r.y + r.h) * t.invHeight;
        Quad(t.texture, q, u0, v0, u1, v1, c);
    };

    if (material && material->outline()) {
        // The silhouette one texel out in four directions, under the sprite.
        Color oc = material->outlineColor();
        oc.a *= tint.a;
        // One texel's step in drawn size, taken from the corners so it follows scale, flip and
        // rotation: 16 texels drawn 48 wide give a step of 3.
        Vec2 ux = (corners[1] - corners[0]) / float(r.w);
        Vec2 uy = (corners[3] - corners[0]) / float(r.h);
        for (Vec2 d : {ux, -ux, uy, -uy}) {
            const Vec2 moved[4] = {corners[0] + d, corners[1] + d, corners[2] + d, corners[3] + d};
            draw(SpriteAtlas::Look::Silhouette, moved, oc);
        }
    }
    draw(material && material->grey() ? SpriteAtlas::Look::Grey : SpriteAtlas::Look::Normal, corners, tint);
    if (material && material->hasFlash()) {
        // The set amount and the colour's alpha multiply: 0.5 with an alpha of 0.8 gives 0.4.
        float amount = Clamp01(material->flashAmount()) * material->flashColor().a;
        if (amount > 0.f) {
            // The white silhouette tinted with the flash colour over the sprite: opaque texels move
            // toward the flash colour by `amount`, transparent ones stay transparent.
            Color fc = material->flashColor();
            fc.a = amount * tint.a;
            draw(SpriteAtlas::Look::Silhouette, corners, fc);
        }
    }
}

void Renderer::DrawSpritePart(const Sprite& sprite, const Rect& uv, const Rect& dst, Color tint) {
    if (!sprite.atlas || sprite.rect.w <= 0 || sprite.rect.h <= 0) return;
    LookTexture t = TextureOf(*sprite.atlas, SpriteAtlas::Look::Normal);
    if (!t.texture) return;
    const TexelRect& r = sprite.rect;
    // uv is a fraction of the sprite, not of the atlas: for a sprite 32 wide at texel 64, x 0.5
    // and w 0.5 cover texels 80 to 96.
    float u0 = (r.x + uv.x * r.w) * t.invWidth, u1 = (r.x + (uv.x + uv.w) * r.w) * t.invWidth;
    float v0 = (t.rowOffset + r.y + uv.y * r.h) * t.invHeight, v1 = (t.rowOffset + r.y + (uv.y + uv.h) * r.h) * t.invHeight;
    const Vec2 c[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    Quad(t.texture, c, u0, v0, u1, v1, tint);
}

void Renderer::DrawGeometry(const Sprite* sprite, std::span<const Vertex2D> vertices, std::span<const int> indices) {
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    if (sprite && sprite->atlas) {
        LookTexture t = TextureOf(*sprite->atlas, SpriteAtlas::Look::Normal);
        tex = t.texture;
        if (!tex) return;
        u0 = sprite->rect.x * t.invWidth;
        v0 = sprite->rect.y * t.invHeight;
        du = sprite->rect.w * t.invWidth;
        dv = sprite->rect.h * t.invHeight;
    } else {
        SDL_FRect white;
        tex = text_->WhiteTexture(white);
        u0 = white.x;
        v0 = white.y;
        // With no sprite, du and dv of 0 pin each vertex to the white texel, so only its colour
        // shows, whatever uv it carries.
        du = dv = 0;
    }
    Flush();
    batchTexture_ = tex;
    batchQuadsOnly_ = false;  // free triangles: SDL draws them
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) return;  // malformed: draw nothing
    for (const Vertex2D& v : vertices)
        vertices_.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {u0 + v.uv.x * du, v0 + v.uv.y * dv}});
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    Flush();
}

void Renderer::FillRect(const Rect& rect, Color color) {
    SDL_FRect white;
    SDL_Texture* tex = text_->WhiteTexture(white);
    if (!tex) return;
    const Vec2 c[4] = {{rect.x, rect.y}, {rect.x + rect.w, rect.y}, {rect.x + rect.w, rect.y + rect.h},
                       {rect.x, rect.y + rect.h}};
    Quad(tex, c, white.x, white.y, white.x, white.y, color);
}

void Renderer::ClearRect(const Rect& rect, Color color) {
    Flush();
    SDL_Color c = ToSdl(color);
    // Without blending the colour replaces what was there, its alpha included.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(sdl_, &r);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    sdlPending_ = true;
    ++stats_.batches;
}

void Renderer::DrawRect(const Rect& r, Color color, float t) {
    // Capped at half the shorter side, so a rectangle 100 by 10 with t 8 gets edges of 5. The side
    // strips fit between the top and bottom ones, so no corner is drawn twice, which a translucent
    // colour would show.
    t = std::min({t, r.w * 0.5f, r.h * 0.5f});
    if (t <= 0) return;
    FillRect({r.x, r.y, r.w, t}, color);
    FillRect({r.x, r.y + r.h - t, r.w, t}, color);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

void Renderer::DrawText(std::string_view utf8, const TextStyle& style, Vec2 topLeft, float alpha) {
    const TextCache::Image* img = text_->Get(utf8, style);
    if (!img || !img->page) return;
    // Images are rasterised at rasterScale times the logical size; at a scale of 2, 40 texels
    // cover 20 logical pixels.
    float s = 1.f / text_->rasterScale();
    int pw = 0, ph = 0;
    SDL_QueryTexture(img->page, nullptr, nullptr, &pw, &ph);
    float iw = 1.f / float(pw), ih = 1.f / float(ph);
    auto put = [&](const SDL_Rect& r, Vec2 at, Color c) {
        float x = std::round(at.x), y = std::round(at.y);  // texts land on whole pixels to stay sharp
        const Vec2 q[4] = {{x, y}, {x + r.w * s, y}, {x + r.w * s, y + r.h * s}, {x, y + r.h * s}};
        Quad(img->page, q, r.x * iw, r.y * ih, (r.x + r.w) * iw, (r.y + r.h) * ih, c);
    };
    if (img->outline.w > 0) {
        Color oc = style.outlineColor;
        // The outline fades with the fill's own alpha as well as with the caller's.
        oc.a *= alpha * style.color.a;
        put(img->outline, topLeft, oc);
    }
    Color fc = style.color;
    fc.a *= alpha;
    put(img->fill, topLeft + img->fillOffset, fc);
}

void Renderer::DrawTextInBox(std::string_view utf8, const TextStyle& style, const Rect& box, float alpha) {
    TextStyle st = style;
    if (st.wrapWidth > 0) st.wrapWidth = std::min(st.wrapWidth, box.w);
    Vec2 size = MeasureText(utf8, st);
    // The anchor's number is read as a 3 by 3 grid, row by row, so the order of the enum matters.
    // Number 5 is column 2, row 1: in a box 200 wide, text 80 wide starts 120 in, flush right.
    int a = int(st.anchor);
    int col = a % 3, row = a / 3;
    float x = box.x + (box.w - size.x) * 0.5f * float(col);
    float y = box.y + (box.h - size.y) * 0.5f * float(row);
    DrawText(utf8, st, {x, y}, alpha);
}

Vec2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style) {
    const TextCache::Image* img = text_->Get(utf8, style);
    return img ? img->size : Vec2{};
}

const std::string& Renderer::fontPath() const { return text_->fontPath(); }
bool Renderer::SetFontPath(const std::string& path) { return text_->SetFontPath(path); }
void Renderer::SetRasterScale(float scale) { text_->SetRasterScale(scale); }

void Renderer::PushClip(const Rect& rect) {
    // Rounded outward to whole pixels so a partly covered one stays inside: x 10.4 with w 5.2
    // becomes 10 to 16. Intersecting with the current clip means a nested one can only shrink it.
    SDL_Rect r{int(std::floor(rect.x)), int(std::floor(rect.y)), int(std::ceil(rect.x + rect.w)) - int(std::floor(rect.x)),
               int(std::ceil(rect.y + rect.h)) - int(std::floor(rect.y))};
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = {r.x, r.y, 0, 0};
        r = out;
    }
    // Quads gathered so far belong to the old clip, and Flush reads clips_.back(), so it runs
    // before the push.
    Flush();
    clips_.push_back(r);
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing visible; an empty rect would mean "no clip"
    SDL_RenderSetClipRect(sdl_, &r);
}

}  // namespace ff
