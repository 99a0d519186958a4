// Save files: the coin file "nioc" and the talent file "SkillSaveData" read from the data folder
// as the game reads them at start (with the last good copy and the damaged-file handling).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "foundation/PlayerDataUtility.h"
#include "FuzzWorld.h"
#include "platform/core/Entity.h"
#include "player/SkillDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& w = ff::fuzz::FuzzWorld::Get();
    w.ClearData();
    // The first byte picks the file; the rest is its text.
    std::string name = data[0] & 1 ? "SkillSaveData" : "nioc";
    if (data[0] & 2) name += ".bak";  // a last good copy beside a missing main file
    std::ofstream((w.data() / (name + ".json")).string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    ff::PlayerDataUtility::Bind(w.engine());  // drops the coin text read for the last input
    (void)ff::PlayerDataUtility::Coin();
    w.scene().CreateEntity("Skills")->AddComponent<ff::SkillDataManager>();
    w.Clear();
    ff::PlayerDataUtility::Unbind();
    return 0;
}
