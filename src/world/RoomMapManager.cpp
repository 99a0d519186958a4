/*
 * Draws the level's rooms as one tile per cell and opens, closes and focuses that picture.
 * Requests come from the two buttons or from the input button polled in Update, and end in Open or
 * Close, which keep open_, the camera, the view and the PanelStack entry in step. Each opening
 * first redraws the picture: ShownRooms chooses the cells, and the tiles and question icons follow
 * from that list. Icons and camera both get their positions from CellCentre, so they stay aligned
 * with the tilemap.
 */
#include "world/RoomMapManager.h"

#include <algorithm>

#include "interface/PanelStack.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/ui/Button.h"
#include "world/WorldManager.h"

namespace ff {

void RoomMapManager::Awake() {
    Instance = this;
    if (openButton) openButton->onClick.AddListener([this] { Toggle(); }, this);
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); }, this);
    SetViewShown(false);
}

void RoomMapManager::Update() {
    Input* input = engine().FindService<Input>();
    // Not over a prompt or the menu: the map opens from play only (it still closes over them).
    if (input && input->GetButtonDown(inputButton) && (open_ || !PanelStack::AnyModal())) Toggle();
}

std::vector<RoomMapManager::ShownRoom> RoomMapManager::ShownRooms(
    const std::vector<std::shared_ptr<MapRoomPoint>>& cells, const MapRoomPoint* current) {
    std::vector<const MapRoomPoint*> shown;
    auto add = [&shown](const MapRoomPoint* c) {
        if (c && std::find(shown.begin(), shown.end(), c) == shown.end()) shown.push_back(c);
    };
    auto at = [&cells](Vec2i p) -> const MapRoomPoint* {
        for (auto& c : cells)
            if (c && c->x == p.x && c->y == p.y) return c.get();
        return nullptr;
    };
    // Only the current room and cleared rooms spread to their neighbours. With A current, B beside
    // it and C beyond B, both uncleared, the result is A, then B marked unexplored; C is left out
    // because B does not spread.
    for (auto& c : cells) {
        if (!c || (c.get() != current && !c->cleared)) continue;
        add(c.get());
        for (Vec2i step : c->canGoTo) add(at(c->cell() + step));
    }
    std::vector<ShownRoom> out;
    out.reserve(shown.size());
    for (const MapRoomPoint* c : shown) out.push_back({c->cell(), c != current && !c->cleared});
    return out;
}

void RoomMapManager::ShowRoomMap() {
    WorldManager* world = WorldManager::Instance.get();
    if (!world) return;
    ShowRoomMap(world->mapRoomPoints, world->currentPoint.get());
}

Vec2 RoomMapManager::CellCentre(Vec2i cell) const {
    Vec2 local = TileMapAStar::V3IntToV3(cell);
    return roomMapTileMap ? roomMapTileMap->entity()->TransformPoint(local) : local;
}

Entity* RoomMapManager::PlaceIcon(const TemplateRef& icon, Vec2i cell) {
    if (!iconTransform) return nullptr;
    const Template* t = icon.Get(engine().Service<Templates>());
    if (!t) return nullptr;
    Entity* e = engine().Service<Templates>().Instantiate(*t, iconTransform.get());
    if (e) e->SetPosition(CellCentre(cell));
    return e;
}

void RoomMapManager::ShowRoomMap(const std::vector<std::shared_ptr<MapRoomPoint>>& cells,
                                 const MapRoomPoint* current) {
    // An empty list returns before anything is cleared, so the tiles and icons drawn last stay.
    if (cells.empty()) return;
    std::vector<ShownRoom> shown = ShownRooms(cells, current);

    if (roomMapTileMap) {
        roomMapTileMap->ClearAllTiles();
        std::vector<Tilemap::TileChange> changes;
        changes.reserve(shown.size());
        for (const ShownRoom& r : shown) changes.push_back({r.cell, roomMapTileBase.tile, {}});
        roomMapTileMap->SetTiles(changes);
    }

    if (Entity* parent = iconTransform.get()) {
        // Counting upward relies on Destroy being deferred: if children left the list at once, the
        // loop would skip every second one.
        for (int i = 0; i < parent->ChildCount(); ++i) {
            Entity* child = parent->Child(i);
            child->SetActive(false);  // out of sight now; gone at the end of the frame
            scene()->Destroy(child);
        }
    }
    questionIconTransform.clear();
    playerIconTransform = nullptr;
    if (current) playerIconTransform = PlaceIcon(playerIcon, current->cell());
    // PlaceIcon may return null, so an entry can be empty; the list still has one entry per
    // unexplored room.
    for (const ShownRoom& r : shown)
        if (r.unexplored) questionIconTransform.push_back(PlaceIcon(questionIcon, r.cell));

    if (current) SetFocusRoom(current->cell());
}

void RoomMapManager::SetFocusRoom(Vec2i cell) {
    if (mapCamera) mapCamera->entity()->SetPosition(CellCentre(cell));
}

void RoomMapManager::SetViewShown(bool on) {
    if (mapCamera) mapCamera->SetEnabled(on);
    if (view) view->SetActive(on);
}

void RoomMapManager::Open() {
    ShowRoomMap();
    open_ = true;
    SetViewShown(true);
    // The stack keeps these callbacks after Open returns, so they hold a Ref and test it before
    // touching the map.
    Ref<RoomMapManager> self(this);
    PanelStack::Push(*this, {[self] {
                                 if (self) self->Close();
                             },
                             false, false, [self] { return self && self->open_; }});
}

// There is no check of open_, so the close button may also call this while the map is closed.
void RoomMapManager::Close() {
    open_ = false;
    SetViewShown(false);
    PanelStack::Remove(*this);
}

void RoomMapManager::Toggle() {
    if (open_)
        Close();
    else
        Open();
}

}  // namespace ff
