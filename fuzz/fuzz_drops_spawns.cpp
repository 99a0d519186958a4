// The drop-table item strings and the spawn strings, as EnemyManager reads and rolls them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/PlayerDataUtility.h"
#include "FuzzWorld.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "world/EnemyManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& w = ff::fuzz::FuzzWorld::Get();
    // Kept from input to input, so this target must not call FuzzWorld::Clear: that would destroy
    // the Managers entity this pointer leads to.
    static ff::EnemyManager* enemies = nullptr;
    if (!enemies) enemies = w.scene().CreateEntity("Managers")->AddComponent<ff::EnemyManager>();
    // The first byte sets both the random seed and, by its low bit, the difficulty, so the same
    // input repeats the same rolls.
    ff::Random::InitState(int(data[0]));
    ff::PlayerDataUtility::当前游戏难度 = data[0] & 1 ? ff::游戏难度::困难 : ff::游戏难度::普通;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    enemies->enemyPickerDatas = {{"Fuzz", text}};
    (void)enemies->GetPickers("Fuzz");
    (void)enemies->CheckEntry(text);
    // The row's room type and 4 must match the arguments of the lookup below.
    enemies->enemySpawnDatas = {{int(ff::RoomTemplateType::Normal), 4, text}};
    (void)enemies->GetRoomEnimies(ff::RoomTemplateType::Normal, 4);
    return 0;
}
