#pragma once
/// The room map the player opens ("Map" button, or the HUD button): the rooms of the current
/// level drawn as tiles at their picture cells, with the player's room marked and unexplored
/// rooms marked with a question mark, looked at by a camera of its own that is switched on
/// while the map is open. Shown are the current room, every cleared room and every room next to
/// one of them. The map is redrawn from the world manager's cells each time it opens.
///
/// Tilemap, camera, icon parent and view panel are entities of the map's own tree (set in its
/// template); icons are clones placed under `iconTransform` and replaced at every opening.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"
#include "world/MapRoomPoint.h"
#include "world/TileAssetRef.h"

namespace ff {

class Tilemap;
class Camera;
class Entity;
class Button;

class RoomMapManager : public Component {
public:
    static inline Ref<RoomMapManager> Instance;

    Ref<Tilemap> roomMapTileMap;
    TileAssetRef roomMapTileBase;
    Ref<Camera> mapCamera;
    Ref<Entity> iconTransform;
    TemplateRef playerIcon;
    TemplateRef questionIcon;
    /// The icons placed last.
    Ref<Entity> playerIconTransform;
    std::vector<Ref<Entity>> questionIconTransform;

    /// What is shown with the camera (frame, title); optional.
    Ref<Entity> view;
    /// Buttons that open and close the map; optional.
    Ref<Button> openButton, closeButton;
    /// The input button that opens and closes the map.
    std::string inputButton = "Map";

    struct ShownRoom {
        Vec2i cell;
        bool unexplored = false;
    };
    /// The rooms the map shows, in order: walking the cells in level order, each current or
    /// cleared cell followed by its neighbours, every cell once.
    static std::vector<ShownRoom> ShownRooms(const std::vector<std::shared_ptr<MapRoomPoint>>& cells,
                                             const MapRoomPoint* current);

    /// Draws the map of the world manager's current level (nothing without cells).
    void ShowRoomMap();
    void ShowRoomMap(const std::vector<std::shared_ptr<MapRoomPoint>>& cells, const MapRoomPoint* current);
    /// Centres the map camera on a cell.
    void SetFocusRoom(Vec2i cell);

    /// Draws the map and switches its camera and view on.
    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const { return open_; }

    void Awake() override;
    void Update() override;

private:
    /// A cell's centre in the world, through the map tilemap's transform.
    Vec2 CellCentre(Vec2i cell) const;
    Entity* PlaceIcon(const TemplateRef& icon, Vec2i cell);
    void SetViewShown(bool on);

    bool open_ = false;
};

}  // namespace ff
