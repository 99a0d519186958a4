/*
 * Stores tiles sparsely in chunks, each cell having a plain tile pointer, its own transform and
 * the resolved TileData. An edit has two steps: Place changes the tile and its bookkeeping, then
 * Resolve asks the tiles in and around the cell for their data again. Ownership lies in held_,
 * which counts the cells using each tile. Changes raise version_ and go into a bounded log, from
 * which ChangedCellsSince tells a reader what to update.
 */
#include "platform/tilemap/Tilemap.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace ff {

namespace {
// Enough for a renderer or collider to patch a room's edits; past it a full rebuild is cheaper.
constexpr size_t kMaxLoggedChanges = 4096;
// Lives as long as the program, so GetSprite can return it by reference for a cell without data.
const std::string kNoSprite;
}  // namespace

Tilemap::Tilemap() = default;
Tilemap::~Tilemap() = default;

// Null means the chunk does not exist. An empty cell in an existing chunk is still returned, so
// callers must also test its tile.
Tilemap::Cell* Tilemap::FindMutable(Vec2i cell) {
    auto it = chunks_.find(ChunkOf(cell));
    return it == chunks_.end() ? nullptr : &it->second->cells[size_t(IndexInChunk(cell))];
}

// Creates the chunk if needed, with no tiles counted in it; Place does the counting.
Tilemap::Cell& Tilemap::Obtain(Vec2i cell) {
    auto& chunk = chunks_[ChunkOf(cell)];
    if (!chunk) chunk = std::make_unique<Chunk>();
    return chunk->cells[size_t(IndexInChunk(cell))];
}

void Tilemap::Hold(const TilePtr& tile) {
    for (auto& h : held_)
        if (h.tile.get() == tile.get()) {
            ++h.count;
            return;
        }
    held_.push_back({tile, 1});
}

// Dropping the last count gives up the map's ownership and may destroy the tile, so no cell may
// still point at it.
void Tilemap::Release(const TileBase* tile) {
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i].tile.get() == tile) {
            if (--held_[i].count == 0) held_.erase(held_.begin() + std::ptrdiff_t(i));
            return;
        }
}

// Returns whether the cell's tile changed. It neither logs nor resolves, so the caller must do
// both. Erasing does not shrink bounds_; CompressBounds does that.
bool Tilemap::Place(Vec2i cell, const TilePtr& tile) {
    if (!tile) {
        Cell* c = FindMutable(cell);
        if (!c || !c->tile) return false;
        // Hold the tile until the cell no longer points at it.
        const TileBase* old = c->tile;
        c->tile = nullptr;
        c->transform = {};
        c->data = TileData{};
        auto it = chunks_.find(ChunkOf(cell));
        // Erasing the chunk destroys the cell `c` points to, so its fields are not touched after
        // this.
        if (--it->second->count == 0) chunks_.erase(it);
        --tileCount_;
        Release(old);
        return true;
    }
    Cell& c = Obtain(cell);
    if (c.tile == tile.get()) return false;
    Hold(tile);
    if (c.tile) {
        Release(c.tile);
    } else {
        ++chunks_[ChunkOf(cell)]->count;
        ++tileCount_;
    }
    // When one tile replaces another, the cell's old transform and data stay until the caller sets
    // the transform and resolves.
    c.tile = tile.get();
    if (bounds_.Empty()) {
        // The maximum is exclusive: a first tile at (3, 2) gives the box (3, 2) to (4, 3).
        bounds_ = {cell, cell + Vec2i{1, 1}};
    } else {
        bounds_.min = {std::min(bounds_.min.x, cell.x), std::min(bounds_.min.y, cell.y)};
        bounds_.max = {std::max(bounds_.max.x, cell.x + 1), std::max(bounds_.max.y, cell.y + 1)};
    }
    return true;
}

void Tilemap::Resolve(Vec2i cell) {
    Cell* c = FindMutable(cell);
    if (!c || !c->tile) return;
    TileData d = c->tile->GetTileData(cell, *this);
    if (!c->transform.IsIdentity()) d.transform = TileTransform::Compose(c->transform, d.transform);
    // An unchanged result is not logged, so resolving neighbours that look the same adds no work
    // for readers.
    if (d == c->data) return;
    c->data = std::move(d);
    LogChange(cell);
}

// Covers the 3 by 3 block around the cell. A tile whose data depends on cells further away is not
// refreshed by this.
void Tilemap::ResolveAround(Vec2i cell) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) Resolve(cell + Vec2i{dx, dy});
}

// Each entry gets a higher version than the one before, which keeps the log sorted for the binary
// search in ChangedCellsSince.
void Tilemap::LogChange(Vec2i cell) {
    ++version_;
    if (changeLog_.size() >= kMaxLoggedChanges) {
        changeLog_.clear();
        logFloor_ = version_;  // this change and earlier ones are no longer listed
        return;
    }
    changeLog_.emplace_back(version_, cell);
}

// For bulk edits: raising the floor to the new version makes a reader with an older one rebuild in
// full.
void Tilemap::LogEverything() {
    ++version_;
    changeLog_.clear();
    logFloor_ = version_;
}

// False means the log no longer reaches back to `since` and the caller must reread the whole map.
// With a floor of 10 and entries 11 and 12, since 11 yields the cell of 12, since 10 both, and
// since 9 false. Cells are appended to `out` and may repeat.
bool Tilemap::ChangedCellsSince(uint64_t since, std::vector<Vec2i>& out) const {
    if (since >= version_) return true;
    if (since < logFloor_) return false;
    auto first = std::upper_bound(changeLog_.begin(), changeLog_.end(), since,
                                  [](uint64_t v, const auto& e) { return v < e.first; });
    for (auto it = first; it != changeLog_.end(); ++it) out.push_back(it->second);
    return true;
}

void Tilemap::SetTile(Vec2i cell, const TilePtr& tile) {
    if (tile) {
        SetTile(cell, tile, TileTransform{});
        return;
    }
    if (!Place(cell, tile)) return;
    LogChange(cell);  // an erased cell changes even though nothing resolves there now
    ResolveAround(cell);
}

void Tilemap::SetTile(Vec2i cell, const TilePtr& tile, TileTransform transform) {
    if (!tile) {
        SetTile(cell, TilePtr{});
        return;
    }
    bool placed = Place(cell, tile);
    Cell* c = FindMutable(cell);
    bool turned = !(c->transform == transform);
    c->transform = transform;
    if (!placed && !turned) return;
    if (placed) {
        // Logged here because Resolve stays silent if the new tile happens to give the same data
        // as the old one.
        LogChange(cell);
        ResolveAround(cell);
    } else {
        Resolve(cell);  // neighbours match on tiles, not on how a cell is turned
    }
}

void Tilemap::SetTransform(Vec2i cell, TileTransform transform) {
    Cell* c = FindMutable(cell);
    if (!c || !c->tile || c->transform == transform) return;
    c->transform = transform;
    Resolve(cell);
}

void Tilemap::SetTile(Vec2i cell, const TileBase* tile) {
    if (!tile) {
        SetTile(cell, TilePtr{});
        return;
    }
    // The map shares ownership of its tiles, so a plain pointer is accepted only if a shared_ptr
    // already owns the tile.
    TilePtr shared = tile->weak_from_this().lock();
    if (!shared) {
        Log::Error("Tilemap: tile \"" + tile->name() + "\" is not a shared asset; cell left unchanged");
        return;
    }
    SetTile(cell, shared);
}

// Includes a border of one cell, as neighbours may change too: the box (0, 0) to (2, 2) resolves
// -1 to 2 on both axes, 16 cells.
void Tilemap::ResolveBox(const CellBounds& box) {
    for (int y = box.min.y - 1; y <= box.max.y; ++y)
        for (int x = box.min.x - 1; x <= box.max.x; ++x) Resolve({x, y});
}

// Places the tiles first and resolves afterwards, so each one sees its final neighbours. Cells
// that already hold the tile still lose their transform.
void Tilemap::FillBox(const CellBounds& box, const TilePtr& tile) {
    if (box.Empty()) return;
    bool changed = false;
    for (int y = box.min.y; y < box.max.y; ++y)
        for (int x = box.min.x; x < box.max.x; ++x) {
            if (Place({x, y}, tile)) changed = true;
            Cell* c = tile ? FindMutable({x, y}) : nullptr;
            if (c && !c->transform.IsIdentity()) {
                c->transform = {};
                changed = true;
            }
        }
    if (!changed) return;
    LogEverything();
    ResolveBox(box);
}

void Tilemap::SetTiles(std::span<const TileChange> changes) {
    CellBounds touched;
    // Up to 64 changes are logged cell by cell; a larger batch is logged as a change of
    // everything.
    const bool logEach = changes.size() <= 64;
    for (const TileChange& ch : changes) {
        bool placed = Place(ch.cell, ch.tile);
        Cell* c = ch.tile ? FindMutable(ch.cell) : nullptr;
        if (c && !(c->transform == ch.transform)) {
            c->transform = ch.transform;
            c->data = {};  // forces the resolve below to notice
            placed = true;
        }
        if (!placed) continue;
        if (logEach) LogChange(ch.cell);
        if (touched.Empty()) {
            touched = {ch.cell, ch.cell + Vec2i{1, 1}};
        } else {
            touched.min = {std::min(touched.min.x, ch.cell.x), std::min(touched.min.y, ch.cell.y)};
            touched.max = {std::max(touched.max.x, ch.cell.x + 1), std::max(touched.max.y, ch.cell.y + 1)};
        }
    }
    if (touched.Empty()) return;
    if (!logEach) LogEverything();
    ResolveBox(touched);
}

TilePtr Tilemap::GetTilePtr(Vec2i cell) const {
    const TileBase* t = GetTile(cell);
    if (!t) return nullptr;
    for (auto& h : held_)
        if (h.tile.get() == t) return h.tile;
    return nullptr;
}

const std::string& Tilemap::GetSprite(Vec2i cell) const {
    const TileData* d = GetTileData(cell);
    return d ? d->sprite : kNoSprite;
}

int Tilemap::SwapTile(const TileBase* oldTile, const TilePtr& newTile) {
    if (!oldTile || oldTile == newTile.get() || CountOf(oldTile) == 0) return 0;
    // The cells are gathered before any is changed, because Place can erase chunks during the
    // walk.
    std::vector<Vec2i> cells;
    ForEachTile([&](Vec2i c, const TileBase& t, const TileData&) {
        if (&t == oldTile) cells.push_back(c);
    });
    // The last of these calls can release the old tile for good, so `oldTile` is not used after
    // the loop.
    for (Vec2i c : cells) Place(c, newTile);
    // Above 1024 cells one full refresh resolves each tile once, where ResolveAround would visit
    // up to nine cells per swap.
    if (cells.size() > kMaxLoggedChanges / 4) {
        LogEverything();
        RefreshAllTiles();
    } else {
        for (Vec2i c : cells) LogChange(c);
        for (Vec2i c : cells) ResolveAround(c);
    }
    return int(cells.size());
}

int Tilemap::SwapTile(const TileBase* oldTile, const TileBase* newTile) {
    if (!newTile) return SwapTile(oldTile, TilePtr{});
    TilePtr shared = newTile->weak_from_this().lock();
    if (!shared) {
        Log::Error("Tilemap: tile \"" + newTile->name() + "\" is not a shared asset; nothing swapped");
        return 0;
    }
    return SwapTile(oldTile, shared);
}

void Tilemap::ClearAllTiles() {
    bool had = tileCount_ > 0;
    // The cells go before held_, so none is left pointing at a released tile.
    chunks_.clear();
    held_.clear();
    bounds_ = {};
    tileCount_ = 0;
    if (had) LogEverything();
}

void Tilemap::RefreshTile(Vec2i cell) { Resolve(cell); }

void Tilemap::RefreshAllTiles() {
    // The list is taken first so that the tile code called by Resolve does not run inside the walk
    // over the chunks.
    std::vector<Vec2i> cells;
    cells.reserve(size_t(tileCount_));
    ForEachTile([&](Vec2i c, const TileBase&, const TileData&) { cells.push_back(c); });
    for (Vec2i c : cells) Resolve(c);
}

// Recomputes the box from the tiles present, since Place only ever widens it. A map without tiles
// gets the default box.
void Tilemap::CompressBounds() {
    CellBounds b;
    bool any = false;
    ForEachTile([&](Vec2i c, const TileBase&, const TileData&) {
        if (!any) {
            b = {c, c + Vec2i{1, 1}};
            any = true;
            return;
        }
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x + 1), std::max(b.max.y, c.y + 1)};
    });
    bounds_ = b;
}

std::vector<TilePtr> Tilemap::UsedTiles() const {
    std::vector<TilePtr> out;
    out.reserve(held_.size());
    for (auto& h : held_) out.push_back(h.tile);
    return out;
}

int Tilemap::CountOf(const TileBase* tile) const {
    for (auto& h : held_)
        if (h.tile.get() == tile) return h.count;
    return 0;
}

// Without an entity there is no transform to apply, and local coordinates serve as world
// coordinates.
Vec2 Tilemap::CellToWorld(Vec2i cell) const {
    Vec2 local = CellToLocal(cell);
    return entity() ? entity()->TransformPoint(local) : local;
}

Vec2 Tilemap::GetCellCenterWorld(Vec2i cell) const {
    Vec2 local = cell.Centre();
    return entity() ? entity()->TransformPoint(local) : local;
}

Vec2i Tilemap::WorldToCell(Vec2 world) const {
    return LocalToCell(entity() ? entity()->InverseTransformPoint(world) : world);
}

}  // namespace ff
