#pragma once
/// One layer of a room's tile grid: which tile each cell holds and what it shows after rules.
/// A room carries several Tilemap children (floor, walls, shadow, ...) that share one grid.
/// Cell (x, y) covers (x, y)-(x+1, y+1) in the entity's local space; the entity's transform places
/// the grid in the world.
///
/// The map keeps every tile it holds alive (shared ownership) and stores per cell the tile pointer
/// and its resolved `TileData`. Setting or erasing a cell re-resolves that cell and its eight
/// neighbours, so rule tiles stay joined up. Storage is chunked (16 x 16 cells), so reads are one
/// small hash lookup and sparse cells far apart cost nothing.
///
/// Renderers and colliders rebuild cheaply: `version()` grows with every change, and
/// `ChangedCellsSince(v, out)` lists the cells whose look changed after version v (or says that
/// too much changed and a full rebuild is due).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tilemap/TileBase.h"

namespace ff {

class Tilemap : public Component {
public:
    static constexpr int kChunkSize = 16;

    Tilemap();
    ~Tilemap() override;

    /// Tint of the whole layer, multiplied with each cell's colour by the renderer.
    Color color = Color::White();

    // --- Cells ----------------------------------------------------------------------------
    /// Puts `tile` into `cell`, unturned; null erases it.
    void SetTile(Vec2i cell, const TilePtr& tile);
    /// The same for a tile known by pointer (a tile read from this or another map). A tile not
    /// owned by a shared_ptr is refused with an error.
    void SetTile(Vec2i cell, const TileBase* tile);
    void SetTile(Vec2i cell, std::nullptr_t) { SetTile(cell, TilePtr{}); }
    /// Puts `tile` into `cell` turned or mirrored by `transform` (applied after the tile's own).
    void SetTile(Vec2i cell, const TilePtr& tile, TileTransform transform);
    /// The cell's own transform (identity for an empty cell); setting it on an empty cell does
    /// nothing. Erasing a cell resets it.
    TileTransform GetTransform(Vec2i cell) const {
        const Cell* c = Find(cell);
        return c && c->tile ? c->transform : TileTransform{};
    }
    void SetTransform(Vec2i cell, TileTransform transform);
    void EraseTile(Vec2i cell) { SetTile(cell, TilePtr{}); }
    struct TileChange {
        Vec2i cell;
        TilePtr tile;  // null erases
        TileTransform transform;
    };
    /// Many cells at once (a map being loaded), re-resolving each affected cell once.
    void SetTiles(std::span<const TileChange> changes);
    /// Fills every cell of `box` with `tile` (null erases), re-resolving once.
    void FillBox(const CellBounds& box, const TilePtr& tile);

    /// The tile at `cell`, null if empty. Cheap: meant for hot loops.
    const TileBase* GetTile(Vec2i cell) const {
        const Cell* c = Find(cell);
        return c ? c->tile : nullptr;
    }
    template <class T>
    const T* GetTile(Vec2i cell) const { return dynamic_cast<const T*>(GetTile(cell)); }
    bool HasTile(Vec2i cell) const { return GetTile(cell) != nullptr; }
    /// The shared handle of the tile at `cell` (to hand it on), null if empty.
    TilePtr GetTilePtr(Vec2i cell) const;

    /// The resolved look of `cell`; null if the cell is empty.
    const TileData* GetTileData(Vec2i cell) const {
        const Cell* c = Find(cell);
        return c && c->tile ? &c->data : nullptr;
    }
    /// The sprite the cell shows after rules; empty if none.
    const std::string& GetSprite(Vec2i cell) const;
    TileColliderType GetColliderType(Vec2i cell) const {
        const TileData* d = GetTileData(cell);
        return d ? d->colliderType : TileColliderType::None;
    }

    /// Replaces every occurrence of `oldTile` by `newTile` (null erases them); cells keep their
    /// transforms. Returns how many cells changed.
    int SwapTile(const TileBase* oldTile, const TilePtr& newTile);
    int SwapTile(const TileBase* oldTile, const TileBase* newTile);
    /// Empties the map and its bounds.
    void ClearAllTiles();

    /// Re-resolves one cell (its tile's data may depend on things outside the map).
    void RefreshTile(Vec2i cell);
    void RefreshAllTiles();

    // --- Extent ---------------------------------------------------------------------------
    /// The cells that hold tiles, [min, max). Grows as tiles are set; erasing does not shrink it
    /// until CompressBounds (so loops over it stay valid while cells are erased).
    const CellBounds& cellBounds() const { return bounds_; }
    /// Shrinks `cellBounds` to the cells that hold tiles (empty map: empty bounds at 0).
    void CompressBounds();
    /// Number of cells holding a tile.
    int tileCount() const { return tileCount_; }
    /// The distinct tiles in use, in the order they were first set.
    std::vector<TilePtr> UsedTiles() const;
    /// How many cells hold `tile`.
    int CountOf(const TileBase* tile) const;

    /// Calls fn(Vec2i cell, const TileBase& tile, const TileData& data) for every cell holding a
    /// tile, row by row from the bottom of `cellBounds`, left to right. Do not change the map
    /// from inside `fn`.
    template <class Fn>
    void ForEachTile(Fn&& fn) const {
        for (int y = bounds_.min.y; y < bounds_.max.y; ++y) {
            for (int x = bounds_.min.x; x < bounds_.max.x;) {
                const Chunk* ch = FindChunk({x, y});
                int chunkEnd = (FloorDiv(x, kChunkSize) + 1) * kChunkSize;
                int end = chunkEnd < bounds_.max.x ? chunkEnd : bounds_.max.x;
                if (ch) {
                    for (int cx = x; cx < end; ++cx) {
                        const Cell& c = ch->cells[size_t(IndexInChunk({cx, y}))];
                        if (c.tile) fn(Vec2i{cx, y}, *c.tile, c.data);
                    }
                }
                x = end;
            }
        }
    }

    // --- Grid <-> world -------------------------------------------------------------------
    /// World position of the cell's lower-left corner.
    Vec2 CellToWorld(Vec2i cell) const;
    Vec2 GetCellCenterWorld(Vec2i cell) const;
    /// The cell holding a world point; a point on a cell edge belongs to the cell above/right.
    Vec2i WorldToCell(Vec2 world) const;
    static Vec2 CellToLocal(Vec2i cell) { return cell.ToVec2(); }
    static Vec2i LocalToCell(Vec2 local) { return Vec2i::CellOf(local); }

    // --- Change tracking ------------------------------------------------------------------
    /// Grows with every change of any cell's tile or look.
    uint64_t version() const { return version_; }
    /// Appends to `out` the cells changed after `since` (possibly with repeats). False when the
    /// log no longer reaches back that far (the whole map changed, or many cells did): then the
    /// caller rebuilds everything. The log is bounded, so a map nobody reads does not grow.
    bool ChangedCellsSince(uint64_t since, std::vector<Vec2i>& out) const;

    static constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

private:
    struct Cell {
        const TileBase* tile = nullptr;
        TileTransform transform;  // the cell's own, composed into data.transform
        TileData data;
    };
    struct Chunk {
        std::array<Cell, kChunkSize * kChunkSize> cells;
        int count = 0;
    };
    struct Held {
        TilePtr tile;
        int count = 0;
    };

    static Vec2i ChunkOf(Vec2i cell) { return {FloorDiv(cell.x, kChunkSize), FloorDiv(cell.y, kChunkSize)}; }
    static int IndexInChunk(Vec2i cell) {
        int lx = cell.x - FloorDiv(cell.x, kChunkSize) * kChunkSize;
        int ly = cell.y - FloorDiv(cell.y, kChunkSize) * kChunkSize;
        return ly * kChunkSize + lx;
    }
    const Chunk* FindChunk(Vec2i cell) const {
        auto it = chunks_.find(ChunkOf(cell));
        return it == chunks_.end() ? nullptr : it->second.get();
    }
    const Cell* Find(Vec2i cell) const {
        const Chunk* ch = FindChunk(cell);
        return ch ? &ch->cells[size_t(IndexInChunk(cell))] : nullptr;
    }
    Cell* FindMutable(Vec2i cell);
    Cell& Obtain(Vec2i cell);

    /// Puts the tile in without re-resolving; returns whether the cell changed.
    bool Place(Vec2i cell, const TilePtr& tile);
    void Hold(const TilePtr& tile);
    void Release(const TileBase* tile);
    /// Re-resolves the cell and its eight neighbours.
    void ResolveAround(Vec2i cell);
    /// Re-resolves every tile of `box` grown by one cell on each side.
    void ResolveBox(const CellBounds& box);
    void Resolve(Vec2i cell);
    void LogChange(Vec2i cell);
    void LogEverything();

    std::unordered_map<Vec2i, std::unique_ptr<Chunk>, Vec2iHash> chunks_;
    std::vector<Held> held_;
    CellBounds bounds_;
    int tileCount_ = 0;
    uint64_t version_ = 0;
    std::vector<std::pair<uint64_t, Vec2i>> changeLog_;
    uint64_t logFloor_ = 0;  // the log covers every change made after this version
};

}  // namespace ff
