#include "world/RoomTemplateCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/Tilemap.h"
#include "world/ExitDirection.h"
#include "world/RoomTilesManager.h"

namespace ff {

namespace {

std::string CellText(Vec2i c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// Far-off positions (a damaged template) are clamped, so the conversion stays defined.
Vec2i CellOf(Vec2 p) {
    auto cell = [](float v) { return std::isfinite(v) ? int(std::floor(std::clamp(v, -1e6f, 1e6f))) : 1000000; };
    return {cell(p.x), cell(p.y)};
}

/// Which cells of a box a tile layer fills, read once: the walk asks about each cell many
/// times. Cells outside the box are asked of the layer itself.
class CellMask {
public:
    CellMask(const Tilemap* map, long x0, long y0, long x1, long y1) : map_(map) {
        if (!map) return;
        x0_ = x0;
        y0_ = y0;
        w_ = x1 - x0 + 1;
        h_ = y1 - y0 + 1;
        filled_.assign(size_t(w_) * size_t(h_), 0);
        for (long y = y0; y <= y1; ++y)
            for (long x = x0; x <= x1; ++x) filled_[Index(x, y)] = map->HasTile({int(x), int(y)}) ? 1 : 0;
    }
    bool Has(Vec2i c) const {
        const long x = long(c.x) - x0_, y = long(c.y) - y0_;
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return map_ && map_->HasTile(c);
        return filled_[Index(c.x, c.y)] != 0;
    }

private:
    size_t Index(long x, long y) const { return size_t(y - y0_) * size_t(w_) + size_t(x - x0_); }
    const Tilemap* map_;
    long x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    std::vector<unsigned char> filled_;
};

}  // namespace

std::vector<std::string> RoomTemplateCheck::CrossingFaults(Entity& room, const std::string& file, float radius) {
    std::vector<std::string> faults;
    auto* tiles = room.GetComponent<RoomTilesManager>();
    if (!tiles) return {file + ": no RoomTilesManager on the root"};
    Tilemap* ground = tiles->groundMap.get();
    Tilemap* walls = tiles->wallsMap.get();
    if (!ground) return {file + ": no \"Ground\" tile layer"};
    Entity* markers = room.Find(RoomTilesManager::kPlayerPosition);
    if (!markers) return {file + ": no \"" + std::string(RoomTilesManager::kPlayerPosition) + "\" entity with the markers"};
    PhysicsWorld* physics = room.scene() ? room.scene()->FindSystem<PhysicsWorld>() : nullptr;
    const std::string body = "a body of radius " + std::to_string(radius).substr(0, 4);

    // The body may walk off the cell centres, so the walk goes over a finer grid of places,
    // bounded by the room's corners (one cell more each way for doorways in the wall).
    constexpr int kSub = 5;  // odd, so the cell centres are among the places
    constexpr float kStep = 1.f / kSub;
    const long x0l = long(std::min(tiles->leftUpPos.x, tiles->rightDownPos.x)) - 1;
    const long x1l = long(std::max(tiles->leftUpPos.x, tiles->rightDownPos.x)) + 1;
    const long y0l = long(std::min(tiles->leftUpPos.y, tiles->rightDownPos.y)) - 1;
    const long y1l = long(std::max(tiles->leftUpPos.y, tiles->rightDownPos.y)) + 1;
    // Corners written wrongly must not make the check itself take the memory.
    constexpr long kMaxSide = 512;
    if (x1l - x0l > kMaxSide || y1l - y0l > kMaxSide)
        return {file + ": the room's corners " + CellText(tiles->leftUpPos) + " and " + CellText(tiles->rightDownPos) +
                " span more than " + std::to_string(kMaxSide) + " cells"};
    const float x0 = float(x0l), y0 = float(y0l);

    // The layers as masks over the walk's box, the walls' grown by the body's reach.
    const long reach = std::isfinite(radius) && radius >= 0 && radius < float(kMaxSide) ? long(std::ceil(radius)) + 1 : 0;
    const CellMask groundCells(ground, x0l, y0l, x1l, y1l);
    const CellMask wallCells(walls, x0l - reach, y0l - reach, x1l + reach, y1l + reach);

    // Whether any obstacle lies near a cell, asked once per cell with one box query over the
    // cell grown by the body and a margin: a body placed in a cell with none near needs no
    // query of its own. The margin is far above the queries' overlap slop, so a shape the body
    // would touch reaches well inside the box and the box query cannot miss it.
    std::vector<Collider2D*> hits;
    const bool boundedReach = reach > 0;
    const long cellsWide = x1l - x0l + 1;
    std::vector<unsigned char> obstacleNear(size_t(cellsWide) * size_t(y1l - y0l + 1), 0);  // 0 unknown, 1 no, 2 yes
    auto mayMeetObstacle = [&](Vec2 p) {
        if (!boundedReach) return true;
        const Vec2i c = CellOf(p);
        const long cx = long(c.x) - x0l, cy = long(c.y) - y0l;
        if (cx < 0 || cy < 0 || cx >= cellsWide || cy > y1l - y0l) return true;
        unsigned char& near = obstacleNear[size_t(cy) * size_t(cellsWide) + size_t(cx)];
        if (near == 0) {
            constexpr float kMargin = 0.1f;
            const float side = 1.f + 2.f * (radius + kMargin);
            const Vec2 centre{float(c.x) + 0.5f, float(c.y) + 0.5f};
            near = physics->OverlapBox(centre, {side, side}, 0.f, Layers::Mask(Layers::Obstacles), QueryTriggers::Ignore) ? 2 : 1;
        }
        return near == 2;
    };

    auto solidAt = [&](Vec2 p) {
        // Wall cells are unit squares, whether or not their layer got a collider.
        if (walls)
            for (int x = int(std::floor(p.x - radius)); x <= int(std::floor(p.x + radius)); ++x)
                for (int y = int(std::floor(p.y - radius)); y <= int(std::floor(p.y + radius)); ++y) {
                    if (!wallCells.Has({x, y})) continue;
                    float dx = std::max({float(x) - p.x, 0.f, p.x - float(x + 1)});
                    float dy = std::max({float(y) - p.y, 0.f, p.y - float(y + 1)});
                    if (dx * dx + dy * dy < radius * radius - 1e-4f) return true;
                }
        if (!physics || !mayMeetObstacle(p)) return false;
        hits.clear();
        return physics->OverlapCircleAll(p, radius, Layers::Mask(Layers::Obstacles), hits, QueryTriggers::Ignore) > 0;
    };
    const int w = int(x1l - x0l + 1) * kSub, h = int(y1l - y0l + 1) * kSub;
    auto index = [&](int i, int j) { return size_t(j) * size_t(w) + size_t(i); };
    std::vector<unsigned char> state(size_t(w) * size_t(h), 0);  // 0 unknown, 1 free, 2 blocked
    auto free = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= w || j >= h) return false;
        unsigned char& st = state[index(i, j)];
        if (st == 0) {
            Vec2 p{x0 + (float(i) + 0.5f) * kStep, y0 + (float(j) + 0.5f) * kStep};
            st = groundCells.Has(CellOf(p)) && !solidAt(p) ? 1 : 2;
        }
        return st == 1;
    };
    using Place = std::pair<int, int>;
    auto freeIn = [&](Vec2i c) {
        std::vector<Place> out;
        const long bi = (long(c.x) - x0l) * kSub, bj = (long(c.y) - y0l) * kSub;
        if (bi < 0 || bj < 0 || bi >= w || bj >= h) return out;
        for (int di = 0; di < kSub; ++di)
            for (int dj = 0; dj < kSub; ++dj)
                if (free(int(bi) + di, int(bj) + dj)) out.push_back({int(bi) + di, int(bj) + dj});
        return out;
    };

    struct Door {
        std::string name;
        std::vector<Place> places;  // where the body fits in its cells
    };
    std::vector<Door> doors;
    for (ExitDirection side : kExitSides) {
        Entity* marker = markers->Find(MarkerName(side));
        if (!marker) continue;
        std::vector<Vec2i> cells{CellOf(marker->position())};
        for (int i = 0; i < marker->ChildCount(); ++i) {
            Entity* child = marker->Child(i);
            if (child->name().find("Out") != std::string::npos) cells.push_back(CellOf(child->position()));
        }
        Door door{std::string(ExitDirectionName(side)), {}};
        for (Vec2i c : cells)
            for (Place pl : freeIn(c)) door.places.push_back(pl);
        if (door.places.empty()) {
            faults.push_back(file + ": the " + door.name + " doorway at " + CellText(cells.front()) + " has no room for " + body);
            continue;
        }
        doors.push_back(std::move(door));
    }
    if (doors.empty()) {
        if (faults.empty()) faults.push_back(file + ": no doorway marker (\"*Up\", \"*Down\", \"*Left\", \"*Right\")");
        return faults;
    }

    std::vector<unsigned char> reached(state.size(), 0);
    std::deque<Place> open;
    for (Place pl : doors.front().places) {
        reached[index(pl.first, pl.second)] = 1;
        open.push_back(pl);
    }
    constexpr std::array<Place, 4> kSteps{Place{1, 0}, Place{-1, 0}, Place{0, 1}, Place{0, -1}};
    while (!open.empty()) {
        auto [i, j] = open.front();
        open.pop_front();
        for (auto [di, dj] : kSteps) {
            int ni = i + di, nj = j + dj;
            if (!free(ni, nj) || reached[index(ni, nj)]) continue;
            reached[index(ni, nj)] = 1;
            open.push_back({ni, nj});
        }
    }
    auto isReached = [&](const std::vector<Place>& places) {
        return std::any_of(places.begin(), places.end(), [&](Place pl) { return reached[index(pl.first, pl.second)] != 0; });
    };
    for (size_t i = 1; i < doors.size(); ++i)
        if (!isReached(doors[i].places))
            faults.push_back(file + ": the " + doors.front().name + " and " + doors[i].name +
                             " doorways are not joined by floor " + body + " can cross");
    if (Entity* centre = markers->Find(MarkerName(ExitDirection::Center))) {
        Vec2i c = CellOf(centre->position());
        if (!isReached(freeIn(c)))
            faults.push_back(file + ": the centre marker at " + CellText(c) + " cannot be reached from the " +
                             doors.front().name + " doorway by " + body);
    }
    return faults;
}

std::vector<std::string> RoomTemplateCheck::Faults(Engine& engine, const std::string& path, float playerRadius) {
    Templates& templates = engine.Service<Templates>();
    const Template* t = templates.Load(path);  // a template that does not load says why itself
    if (!t) return {path + ".json: the room template does not load"};
    bool hasTiles = std::any_of(t->root().components.begin(), t->root().components.end(), [](const ComponentDef& c) {
        return c.type && c.type->name == "RoomTilesManager";
    });
    if (!hasTiles) return {t->file() + ": no RoomTilesManager on the root"};
    Scene scratch(engine, "RoomTemplateCheck", -1);
    scratch.System<PhysicsWorld>();
    Templates::Options options;
    options.scene = &scratch;
    options.position = Vec2{0, 0};
    Entity* room = templates.Instantiate(*t, options);
    if (!room) return {t->file() + ": the room template cannot be built"};
    return CrossingFaults(*room, t->file(), playerRadius);
}

}  // namespace ff
