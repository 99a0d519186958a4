/*
 * Checks a level-map picture against the rules of a level and returns the faults as lines of text.
 * FindSpawn picks the cell that everything else is measured from, Blocking reports what makes the
 * level unplayable, and Check adds the remaining rules to those. Check counts the kinds of cells
 * first, then branches: level 4 only needs its cells beside the spawn cell, while the other levels
 * get a room count and a breadth-first walk that measures how deep the nearest portal lies.
 */
#include "world/LevelMapRules.h"

#include <deque>
#include <map>

#include "world/MapRoomPoint.h"

namespace ff {

namespace {

constexpr Vec2i kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

std::string Where(const LevelMapPicture& p) { return "level map " + p.name() + ": "; }

int NeighbourCount(const LevelMapPicture& p, Vec2i c) {
    int n = 0;
    // Cells past the picture's edge read as clear, so a cell on the border needs no special case.
    for (Vec2i s : kSteps) n += p.HoldsRoom(c.x + s.x, c.y + s.y) ? 1 : 0;
    return n;
}

}  // namespace

bool LevelMapRules::FindSpawn(const LevelMapPicture& picture, Vec2i& spawn) {
    bool found = false;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            Color c = picture.GetPixel(x, y);
            if (c.a == 0.f) continue;
            RoomTemplateType kind;
            // An unknown colour reads as a spawn cell too, as the scan does.
            if (!MapRoomPoint::KindOfColor(c, kind) || kind == RoomTemplateType::Spawn) {
                // The search goes on after a hit, so the last one wins: with spawn cells at (1, 5)
                // and (2, 0) the answer is (2, 0). Without a hit `spawn` is left untouched.
                spawn = {x, y};
                found = true;
            }
        }
    return found;
}

std::vector<std::string> LevelMapRules::Blocking(const LevelMapPicture& picture, int level) {
    std::vector<std::string> out;
    Vec2i spawn;
    if (!FindSpawn(picture, spawn)) {
        out.push_back(Where(picture) + "no spawn cell (red pixel)");
        return out;
    }
    // Level 1 is exempt because its walk starts on the spawn cell itself, while later levels start
    // on a neighbour.
    if (level >= 2 && NeighbourCount(picture, spawn) == 0)
        out.push_back(Where(picture) + "the spawn cell (" + std::to_string(spawn.x) + ", " + std::to_string(spawn.y) +
                      ") has no neighbour, so level " + std::to_string(level) + " has no room to start in");
    return out;
}

std::vector<std::string> LevelMapRules::Check(const LevelMapPicture& picture, int level) {
    std::vector<std::string> out;
    const std::string where = Where(picture);
    int rooms = 0, spawns = 0, portals = 0, normals = 0;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            Color c = picture.GetPixel(x, y);
            if (c.a == 0.f) continue;
            ++rooms;
            RoomTemplateType kind;
            if (!MapRoomPoint::KindOfColor(c, kind)) {
                out.push_back(where + "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has the colour " +
                              MapRoomPoint::ColorText(c) + ", which is no room kind");
                // One red pixel and one of unknown colour therefore give 2 spawns, and the
                // "exactly one" rule is reported as well.
                ++spawns;  // it plays as a spawn cell
                continue;
            }
            if (kind == RoomTemplateType::Spawn) ++spawns;
            if (kind == RoomTemplateType::Portal) ++portals;
            if (kind == RoomTemplateType::Normal) ++normals;
        }
    for (auto& b : Blocking(picture, level)) out.push_back(b);
    if (spawns > 1) out.push_back(where + std::to_string(spawns) + " spawn cells; exactly one is wanted");
    if (portals == 0) out.push_back(where + "no portal cell (blue pixel)");

    Vec2i spawn;
    // Blocking has already reported the missing spawn cell, and the rules from here on need its
    // position.
    if (!FindSpawn(picture, spawn)) return out;

    // No neighbour at all was reported by Blocking, so only a count above one is left to catch.
    if (level >= 2 && NeighbourCount(picture, spawn) > 1)
        out.push_back(where + "the spawn cell has " + std::to_string(NeighbourCount(picture, spawn)) +
                      " neighbours; on level " + std::to_string(level) +
                      " it must have one, or a run can walk into the spawn cell, which is never built there");

    if (level == 4) {
        if (normals > 0) out.push_back(where + "level 4 holds normal cells; it has only portal rooms");
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y) {
                if (!picture.HoldsRoom(x, y) || Vec2i{x, y} == spawn) continue;
                // Steps along x plus steps along y: from a spawn cell at (3, 3), (3, 4) is at 1
                // and passes, while the diagonal (4, 4) is at 2 and is reported.
                int d = std::abs(x - spawn.x) + std::abs(y - spawn.y);
                if (d != 1)
                    out.push_back(where + "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                  ") is not beside the spawn cell; level 4 holds only the spawn cell and portal cells beside it");
            }
        return out;
    }

    if (rooms < kMinRooms || rooms > kMaxRooms)
        out.push_back(where + std::to_string(rooms) + " rooms; levels 1 to 3 want " + std::to_string(kMinRooms) +
                      " to " + std::to_string(kMaxRooms));

    // A room's index is never below its distance from the first room, and every index below it
    // occurs on the way there; so a portal at distance 8 or more makes every run pass rooms 7
    // and 8. Levels 2 and 3 start beside the spawn cell at index 1 and never walk back into it.
    std::map<Vec2i, int> depth;
    // Breadth first: cells leave the queue in order of depth, so the first portal taken out is the
    // nearest. `depth` also serves as the set of cells already seen.
    std::deque<Vec2i> queue;
    if (level == 1) {
        depth[spawn] = 0;
        queue.push_back(spawn);
    } else {
        // The entry makes contains() true for the spawn cell, so the walk cannot step back into
        // it, and it also counts that cell as reached in the total below.
        depth[spawn] = -1;  // never entered
        for (Vec2i s : kSteps) {
            Vec2i n = spawn + s;
            if (picture.HoldsRoom(n.x, n.y)) {
                // With several neighbours, which was reported above, the walk starts at the first
                // one in kSteps order: up, right, down, left.
                depth[n] = 1;
                queue.push_back(n);
                break;  // with one neighbour there is one start
            }
        }
    }
    int nearestPortal = -1;
    while (!queue.empty()) {
        Vec2i c = queue.front();
        queue.pop_front();
        RoomTemplateType kind;
        if (MapRoomPoint::KindOfColor(picture.GetPixel(c.x, c.y), kind) && kind == RoomTemplateType::Portal &&
            nearestPortal < 0)
            nearestPortal = depth[c];
        for (Vec2i s : kSteps) {
            Vec2i n = c + s;
            if (!picture.HoldsRoom(n.x, n.y) || depth.contains(n)) continue;
            depth[n] = depth[c] + 1;
            queue.push_back(n);
        }
    }
    if (portals > 0 && nearestPortal < 0) out.push_back(where + "no portal cell can be reached from the first room");
    // `depth` holds one entry for each cell reached: 10 rooms with 8 entries means 2 cells are cut
    // off.
    if (int unreached = rooms - int(depth.size()); unreached > 0)
        out.push_back(where + std::to_string(unreached) + " cells cannot be reached from the first room");
    // A nearest portal at depth 6 is reported and one at 8 passes. The -1 for "none reached" is
    // kept out, having its own message above.
    if (nearestPortal >= 0 && nearestPortal < kDeepestIndexWanted)
        out.push_back(where + "a run can reach the portal as room " + std::to_string(nearestPortal) +
                      "; levels 1 to 3 want it no nearer than room " + std::to_string(kDeepestIndexWanted) +
                      ", so that every run passes rooms " + std::to_string(kDeepestIndexWanted - 1) + " and " +
                      std::to_string(kDeepestIndexWanted));
    return out;
}

}  // namespace ff
