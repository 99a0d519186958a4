// Level-map pictures: the PNG reader, then the cells and rules made from what it reads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzWorld.h"
#include "world/LevelMapPicture.h"
#include "world/LevelMapRules.h"
#include "world/MapRoomPoint.h"
#include "world/WorldManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ff::fuzz::FuzzWorld::Get();
    std::string error;
    auto picture = ff::LevelMapPicture::FromPng(data, size, "Maps/Fuzz", error);
    if (!picture) return 0;
    std::shared_ptr<ff::MapRoomPoint> spawn;
    (void)ff::WorldManager::Scan(picture, spawn);
    for (int level = 1; level <= 4; ++level) (void)ff::LevelMapRules::Check(*picture, level);
    return 0;
}
