/*
 * Declares world types to the component registry under the names that data uses for them. Enums
 * map strings to enumerators, records describe plain structs, and components list the members that
 * data may set. The strings are separate from the C++ identifiers: renaming a member leaves its
 * key alone, while changing a string cuts off data that still uses the old one. Members left out
 * here are not settable by name through these entries.
 */
#include "world/WorldComponents.h"

#include "platform/character/ButtonActivated.h"
#include "platform/render/RenderCodecs.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/ui/Text.h"
#include "world/BackgroundMusic.h"
#include "world/CameraFollowPlayer.h"
#include "world/Biome.h"
#include "world/EnemyManager.h"
#include "world/GMTool.h"
#include "world/GroupRuleTile.h"
#include "world/LanguageWorldText.h"
#include "world/MyPortal.h"
#include "world/MyInventoryEngineChest.h"
#include "world/MyRoomChest.h"
#include "world/MyTeleporter.h"
#include "world/RoomExit.h"
#include "world/RoomManager.h"
#include "world/RoomTilesManager.h"
#include "world/TreeAction.h"
#include "world/TreePickerDrop.h"
#include "world/WorldManager.h"
#include "world/当前关卡Text.h"

namespace ff {

// Tile paths are resolved while a TileAssetRef field is read, so this kind has to be registered
// before data naming such tiles is loaded.
void RegisterWorldTiles(TileAssets& assets) { GroupRuleTile::RegisterKind(assets); }

void RegisterWorldComponents(ComponentRegistry& reg) {
    // Data names the enumerator, not its number, so reordering the enum does not change what
    // stored data means. A new enumerator needs its own Value line to be nameable.
    reg.Enum<ExitDirection>("ExitDirection")
        .Value("Up", ExitDirection::Up)
        .Value("Down", ExitDirection::Down)
        .Value("Left", ExitDirection::Left)
        .Value("Right", ExitDirection::Right)
        .Value("Center", ExitDirection::Center);
    reg.Enum<RoomTemplateType>("RoomTemplateType")
        .Value("Spawn", RoomTemplateType::Spawn)
        .Value("Normal", RoomTemplateType::Normal)
        .Value("Portal", RoomTemplateType::Portal);
    reg.Enum<BiomeType>("BiomeType")
        .Value("Forest", BiomeType::Forest)
        .Value("DungeonBlue", BiomeType::DungeonBlue)
        .Value("DungeonGray", BiomeType::DungeonGray);

    reg.Record<MapDecoration>("MapDecoration")
        .Field("entities", &MapDecoration::entities)
        .Field("upDownLeftRightDistance", &MapDecoration::upDownLeftRightDistance)
        .Field("wallsOrGround", &MapDecoration::wallsOrGround);
    // The key "BiomeType" is at once the name of this field and of the enum registered above; the
    // two entries are separate.
    reg.Record<Biome>("Biome")
        .Field("BiomeType", &Biome::BiomeType)
        .Field("groundTile", &Biome::groundTile)
        .Field("wallsTile", &Biome::wallsTile)
        .Field("wallsToGroundTile", &Biome::wallsToGroundTile)
        .Field("groundDecorationTile", &Biome::groundDecorationTile)
        .Field("decorations", &Biome::decorations)
        .Field("lockPlayerInEntity", &Biome::lockPlayerInEntity);
    // The spelling of this name is part of the key, so data has to spell it the same way.
    reg.Record<RoomEnimies>("RoomEnimies")
        .Field("enemyBlueprint", &RoomEnimies::enemyBlueprint)
        .Field("generateCount", &RoomEnimies::generateCount);

    // One picture list for each of the levels 1 to 4.
    reg.Add<WorldManager>("WorldManager")
        .Field("mapSpritesLevel1", &WorldManager::mapSpritesLevel1)
        .Field("mapSpritesLevel2", &WorldManager::mapSpritesLevel2)
        .Field("mapSpritesLevel3", &WorldManager::mapSpritesLevel3)
        .Field("mapSpritesLevel4", &WorldManager::mapSpritesLevel4)
        .Field("enterLevelOnStart", &WorldManager::enterLevelOnStart);
    // The non-ASCII keys must match the data byte for byte, so the encoding of this source matters
    // to them.
    reg.Add<BackgroundMusic>("BackgroundMusic")
        .Field("第一层bgm", &BackgroundMusic::第一层bgm)
        .Field("第二层bgm", &BackgroundMusic::第二层bgm)
        .Field("第三层bgm", &BackgroundMusic::第三层bgm)
        .Field("BossBGM", &BackgroundMusic::BossBGM);
    // The lists without a number stand beside those for levels 2 and 3, which have room and portal
    // templates of their own. Level 4 has a portal list only, and the spawn list has no numbered
    // variant.
    reg.Add<RoomManager>("RoomManager")
        .Field("roomSpawnTemplates", &RoomManager::roomSpawnTemplates)
        .Field("roomTemplates", &RoomManager::roomTemplates)
        .Field("roomPortalTemplates", &RoomManager::roomPortalTemplates)
        .Field("level2RoomTemplates", &RoomManager::level2RoomTemplates)
        .Field("level2RoomPortalTemplates", &RoomManager::level2RoomPortalTemplates)
        .Field("level3RoomTemplates", &RoomManager::level3RoomTemplates)
        .Field("level3RoomPortalTemplates", &RoomManager::level3RoomPortalTemplates)
        .Field("level4RoomPortalTemplates", &RoomManager::level4RoomPortalTemplates)
        .Field("biomes", &RoomManager::biomes)
        .Field("chestBlueprint", &RoomManager::chestBlueprint)
        .Field("cameraFollowPlayer", &RoomManager::cameraFollowPlayer)
        .Field("miniCameraFollowPlayer", &RoomManager::miniCameraFollowPlayer);
    // The tile fields are TileAssetRef values, stored as resource paths. The two corners are
    // worked out while a template is made, and being fields lets them be stored with it. State
    // that belongs to a running room, such as the player, the spawn marker and the bars, is left
    // out.
    reg.Add<RoomTilesManager>("RoomTilesManager")
        .Field("groundMap", &RoomTilesManager::groundMap)
        .Field("wallsMap", &RoomTilesManager::wallsMap)
        .Field("wallsToGroundMap", &RoomTilesManager::wallsToGroundMap)
        .Field("shadowMap", &RoomTilesManager::shadowMap)
        .Field("groundTile", &RoomTilesManager::groundTile)
        .Field("wallsTile", &RoomTilesManager::wallsTile)
        .Field("wallsToGroundTile", &RoomTilesManager::wallsToGroundTile)
        .Field("groundDecorationTile", &RoomTilesManager::groundDecorationTile)
        .Field("leftUpPos", &RoomTilesManager::leftUpPos)
        .Field("rightDownPos", &RoomTilesManager::rightDownPos);
    // Registered by name alone: this entry offers data nothing to set.
    reg.Add<RoomExit>("RoomExit");
    reg.Add<MyPortal>("MyPortal")
        .Field("open", &MyPortal::open)
        .Field("hintCanvas", &MyPortal::hintCanvas)
        .Field("teleporter", &MyPortal::teleporter)
        .Field("showTime", &MyPortal::showTime);
    reg.Add<MyTeleporter>("MyTeleporter")
        .Field("waitToGo", &MyTeleporter::waitToGo)
        .Field("enterLevel", &MyTeleporter::enterLevel);
    reg.Add<MyRoomChest>("MyRoomChest")
        .Inherit<ButtonActivated>()
        .Field("clearHint", &MyRoomChest::clearHint)
        .Field("showTime", &MyRoomChest::showTime)
        .Field("openSprite", &MyRoomChest::openSprite);
    reg.Add<当前关卡Text>("当前关卡Text").Field("关卡Text", &当前关卡Text::关卡Text);
    reg.Add<GMTool>("GMTool");
    reg.Add<LanguageWorldText>("LanguageWorldText");
    // TreePickerDrop reaches this component through EnemyManager::Instance to get its drops.
    reg.Add<EnemyManager>("EnemyManager").Field("enemyFolder", &EnemyManager::enemyFolder);
    reg.Add<MyInventoryEngineChest>("MyInventoryEngineChest")
        .Inherit<InventoryEngineChest>()
        .Field("出生地", &MyInventoryEngineChest::出生地);
    // With 已死亡 stored as true, the scenery starts out broken: PickerSpawn returns at once, and a
    // "Pot" plays its death when enabled.
    reg.Add<TreePickerDrop>("TreePickerDrop")
        .Field("pickerDataID", &TreePickerDrop::pickerDataID)
        .Field("已死亡", &TreePickerDrop::已死亡);
    // A tree stored with died true gets "DieOver" on enable, and Die then does nothing.
    reg.Add<TreeAction>("TreeAction").Field("died", &TreeAction::died);
}

}  // namespace ff
