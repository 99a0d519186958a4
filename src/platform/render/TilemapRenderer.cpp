/*
 * Turns the cells of an entity's Tilemap into quads cached per chunk and draws those the camera
 * sees. Draw first compares the map's version with the cached one and marks chunks dirty, either
 * around the changed cells or across the whole map. It then walks the visible chunks from the top
 * down, has BuildChunk refill a dirty one once it comes into view, and projects its quads to the
 * screen. Quads hold no entity position, scale or tint, so moving, scaling or recolouring the map
 * needs no rebuild.
 */
#include "platform/render/TilemapRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/tilemap/Tilemap.h"

namespace ff {

// The header only forward-declares Tilemap and holds its own copy of the chunk size; a mismatch
// stops the build here.
static_assert(TilemapRenderer::kChunkSize == Tilemap::kChunkSize);

struct TilemapRenderer::Chunks {
    struct Quad {
        const Sprite* sprite;
        Vec2 corners[4];  // grid-local: picture top-left, top-right, bottom-right, bottom-left
        Rect box;         // grid-local bounds (lower-left x, y)
        Color color;
    };
    struct Chunk {
        std::vector<Quad> quads;  // top row first, so tall tiles overlap the row above
        // Stays set while the chunk is out of view; Draw clears it only after refilling the quads.
        bool dirty = true;
    };
    const Tilemap* map = nullptr;
    uint64_t version = 0;
    bool built = false;
    std::unordered_map<Vec2i, Chunk, Vec2iHash> chunks;
    std::vector<Vec2i> changed;
};

TilemapRenderer::TilemapRenderer() : chunks_(std::make_unique<Chunks>()) {}
// Defaulted here, where Chunks is complete, because unique_ptr cannot delete an incomplete type.
TilemapRenderer::~TilemapRenderer() = default;

Tilemap* TilemapRenderer::map() const { return GetComponent<Tilemap>(); }

// Clearing `built` matters as much as dropping the chunks: it sends the next Draw down the full
// path, even if the map's version has not moved.
void TilemapRenderer::Invalidate() {
    chunks_->built = false;
    chunks_->chunks.clear();
}

bool TilemapRenderer::WorldBounds(Rect& out) const {
    const Tilemap* m = map();
    if (!m || m->cellBounds().Empty()) {
        out = {};
        return true;
    }
    const CellBounds& b = m->cellBounds();
    // One cell of margin for sprites larger than their cell.
    Vec2 lo = entity()->TransformPoint(Vec2{float(b.min.x - 1), float(b.min.y - 1)});
    Vec2 hi = entity()->TransformPoint(Vec2{float(b.max.x + 1), float(b.max.y + 1)});
    // A negative scale swaps the two corners, hence min and fabs. At scale 1, cells from 0 up to 4
    // give -1 to 5 with the margin, a box 6 wide.
    out = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    return true;
}

namespace {

void BuildChunk(const Tilemap& map, SpriteLibrary& sprites, Vec2i chunk, std::vector<TilemapRenderer::Chunks::Quad>& out);

}  // namespace

void TilemapRenderer::Draw(Renderer& renderer, const CameraView& view) {
    const Tilemap* m = map();
    if (!m || !entity()) return;
    Chunks& c = *chunks_;
    SpriteLibrary& sprites = engine().Service<SpriteLibrary>();

    // Bring the cached chunks up to the map's version.
    if (c.map != m) {
        c.map = m;
        // The stored version belongs to the previous map and cannot be compared with this one's,
        // so the full path must run.
        c.built = false;
    }
    if (!c.built || m->version() != c.version) {
        c.changed.clear();
        // If the map cannot give the changes since that version, everything is marked again from
        // its bounds.
        if (c.built && m->ChangedCellsSince(c.version, c.changed)) {
            for (Vec2i cell : c.changed) {
                // A tile may reach into the neighbouring chunk's rows; mark the chunks around it.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // A change at x = 16 covers cells 15 to 17 and so dirties chunks 0 and 1.
                        // The division must round down, since BuildChunk starts a chunk at chunk *
                        // N: cell -1 belongs to chunk -1, not 0.
                        Vec2i ch{Tilemap::FloorDiv(cell.x + dx, kChunkSize), Tilemap::FloorDiv(cell.y + dy, kChunkSize)};
                        c.chunks[ch].dirty = true;
                    }
            }
        } else {
            c.chunks.clear();
            const CellBounds& b = m->cellBounds();
            // The bounds' max is exclusive: 0 to 16 gives chunk 0 alone, hence the - 1 below.
            if (!b.Empty())
                for (int cy = Tilemap::FloorDiv(b.min.y, kChunkSize); cy <= Tilemap::FloorDiv(b.max.y - 1, kChunkSize); ++cy)
                    for (int cx = Tilemap::FloorDiv(b.min.x, kChunkSize); cx <= Tilemap::FloorDiv(b.max.x - 1, kChunkSize); ++cx)
                        c.chunks[{cx, cy}].dirty = true;
        }
        c.version = m->version();
        c.built = true;
    }

    // The view in grid-local units (tilemaps do not rotate).
    Entity& e = *entity();
    Vec2 origin = e.position();
    Vec2 scale = e.lossyScale();
    // Guards the divisions below; a map with no extent on one axis has nothing to show.
    if (scale.x == 0 || scale.y == 0) return;
    Rect w = view.WorldRect();
    Vec2 a = (Vec2{w.x, w.y} - origin), b = (Vec2{w.x + w.w, w.y + w.h} - origin);
    a = {a.x / scale.x, a.y / scale.y};
    b = {b.x / scale.x, b.y / scale.y};
    Rect local{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // One cell wider on each side, for sprites that reach out of their cell: a view starting at
    // 16.2 begins the search at cell 15 and so includes chunk 0.
    int cx0 = Tilemap::FloorDiv(int(std::floor(local.x)) - 1, kChunkSize);
    int cx1 = Tilemap::FloorDiv(int(std::floor(local.x + local.w)) + 1, kChunkSize);
    int cy0 = Tilemap::FloorDiv(int(std::floor(local.y)) - 1, kChunkSize);
    int cy1 = Tilemap::FloorDiv(int(std::floor(local.y + local.h)) + 1, kChunkSize);

    Color tint{color.r * m->color.r, color.g * m->color.g, color.b * m->color.b, color.a * m->color.a};
    if (tint.a <= 0) return;
    // Upper chunks go first, carrying on the row order inside a chunk, so lower rows also overlap
    // upper ones across chunk borders.
    for (int cy = cy1; cy >= cy0; --cy) {
        for (int cx = cx0; cx <= cx1; ++cx) {
            // A lookup with [] would add an empty chunk for each blank area the camera passes.
            auto it = c.chunks.find({cx, cy});
            if (it == c.chunks.end()) continue;
            Chunks::Chunk& chunk = it->second;
            if (chunk.dirty) {
                chunk.quads.clear();
                BuildChunk(*m, sprites, {cx, cy}, chunk.quads);
                chunk.dirty = false;
            }
            for (const Chunks::Quad& q : chunk.quads) {
                if (q.box.x >= local.x + local.w || q.box.x + q.box.w <= local.x || q.box.y >= local.y + local.h ||
                    q.box.y + q.box.h <= local.y)
                    continue;
                Vec2 s[4];
                for (int i = 0; i < 4; ++i) {
                    Vec2 p = origin + Vec2{q.corners[i].x * scale.x, q.corners[i].y * scale.y};
                    Vec2 sp = view.WorldToScreen(p);
                    s[i] = {std::round(sp.x), std::round(sp.y)};  // shared edges land on the same pixel
                }
                Color qc{q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a};
                renderer.DrawTile(*q.sprite, s, qc);
            }
        }
    }
}

namespace {

// Appends to `out` without clearing it, so the caller empties it first. Cells without a tile, a
// sprite name or a sprite known to the library add nothing.
void BuildChunk(const Tilemap& map, SpriteLibrary& sprites, Vec2i chunk, std::vector<TilemapRenderer::Chunks::Quad>& out) {
    constexpr int N = TilemapRenderer::kChunkSize;
    for (int ly = N - 1; ly >= 0; --ly) {
        for (int lx = 0; lx < N; ++lx) {
            Vec2i cell{chunk.x * N + lx, chunk.y * N + ly};
            const TileData* d = map.GetTileData(cell);
            if (!d || d->sprite.empty()) continue;
            const Sprite* s = sprites.Find(d->sprite);
            if (!s) continue;
            // The sprite's pivot sits on the cell's centre.
            Vec2 size = s->WorldSize();
            // Edges are measured from the pivot: a sprite 2 wide with pivot.x 0.5 runs from -1 to
            // 1, and with pivot.x 0 from 0 to 2.
            float l = -s->pivot.x * size.x, r = (1 - s->pivot.x) * size.x;
            float b = -s->pivot.y * size.y, t = (1 - s->pivot.y) * size.y;
            // Swapping edges mirrors the picture and leaves the corner order alone; it comes
            // before the turns, as the other order gives a different result for odd turns.
            if (d->transform.flipX) std::swap(l, r);
            if (d->transform.flipY) std::swap(b, t);
            Vec2 k[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
            // Brings any count, negative ones included, into 0 to 3: -1 becomes 3.
            int turns = ((d->transform.quarterTurns % 4) + 4) % 4;
            // Each step turns a corner a quarter counter-clockwise about the pivot: (1, 0) becomes
            // (0, 1).
            for (auto& v : k)
                for (int i = 0; i < turns; ++i) v = {-v.y, v.x};
            Vec2 centre = cell.Centre();
            TilemapRenderer::Chunks::Quad q;
            q.sprite = s;
            q.color = d->color;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int i = 0; i < 4; ++i) {
                q.corners[i] = centre + k[i];
                x0 = std::min(x0, q.corners[i].x);
                x1 = std::max(x1, q.corners[i].x);
                y0 = std::min(y0, q.corners[i].y);
                y1 = std::max(y1, q.corners[i].y);
            }
            q.box = {x0, y0, x1 - x0, y1 - y0};
            out.push_back(q);
        }
    }
}

}  // namespace

}  // namespace ff
