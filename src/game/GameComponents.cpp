/*
 * Fills the registries of one engine with the game's component kinds, enemy behaviour tasks and
 * world tiles, then sets the class-wide hooks. The registries are services fetched from the engine
 * passed in, so each engine needs its own call. It has to run before templates or scenes that name
 * these kinds are built.
 */
#include "game/GameComponents.h"

#include "game/GameHooks.h"

#include "achievements/AchievementsComponents.h"
#include "bulletscreen/BulletScreenComponents.h"
#include "platform/ads/AdsComponents.h"
#include "combat/CombatComponents.h"
#include "enemies/EnemiesComponents.h"
#include "enemies/tasks/EnemyTasks.h"
#include "foundation/FoundationComponents.h"
#include "interface/InterfaceComponents.h"
#include "inventory/InventoryComponents.h"
#include "menus/MenusComponents.h"
#include "pathfinding/PathfindingComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/behavior/BehaviorComponents.h"
#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/character/CharacterComponents.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TilemapComponents.h"
#include "platform/ui/UiComponents.h"
#include "player/PlayerComponents.h"
#include "world/WorldComponents.h"
#include "world/WorldViewComponents.h"

namespace ff {

void RegisterGameComponents(Engine& engine) {
    auto& registry = engine.Service<ComponentRegistry>();
    RegisterTilemapComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterBehaviorComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterFoundationComponents(registry);
    RegisterPathfindingComponents(registry);
    RegisterInterfaceComponents(registry);
    RegisterAdsComponents(registry);
    RegisterAchievementsComponents(registry);
    RegisterBulletScreenComponents(registry);
    RegisterWorldComponents(registry);
    RegisterWorldViewComponents(registry);
    RegisterCombatComponents(registry);
    RegisterInventoryComponents(registry);
    RegisterEnemiesComponents(registry);
    RegisterMenusComponents(registry);
    // Behaviour tasks and tiles have registries of their own; a new kind of either does not belong
    // in the component registry used above.
    RegisterEnemyTasks(engine.Service<BehaviorTaskRegistry>());
    RegisterWorldTiles(engine.Service<TileAssets>());
    // Takes no engine, because the hooks it assigns are static members shared by the whole
    // process. Calling this function for a second engine assigns the same functions again.
    WireGameHooks();
}

}  // namespace ff
