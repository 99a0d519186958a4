// The nine data tables, each reading the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/BulletScreenData.h"
#include "foundation/EnemyDialogData.h"
#include "foundation/EnemyPickerData.h"
#include "foundation/EnemySpawnData.h"
#include "foundation/LanguageData.h"
#include "foundation/LevelData.h"
#include "foundation/PlayerDialogData.h"
#include "foundation/SkillData.h"
#include "foundation/WeaponData.h"
#include "FuzzWorld.h"

namespace {
// List needs a static Parse whose result tests false on failure, and a ToText that takes the
// parsed rows. Only text that a table accepts is written back, so the writer sees nothing but rows
// its own reader made.
template <class List>
void Read(const std::string& text) {
    if (auto rows = List::Parse(text, "fuzz.json")) (void)List::ToText(*rows);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ff::fuzz::FuzzWorld::Get();  // silences the log
    // Built with its length, so zero bytes inside the input stay in the text instead of ending it.
    std::string text(reinterpret_cast<const char*>(data), size);
    Read<ff::BulletScreenDataList>(text);
    Read<ff::EnemyDialogDataList>(text);
    Read<ff::EnemyPickerDataList>(text);
    Read<ff::EnemySpawnDataList>(text);
    Read<ff::LanguageDataList>(text);
    Read<ff::LevelDataList>(text);
    Read<ff::PlayerDialogDataList>(text);
    Read<ff::SkillDataList>(text);
    Read<ff::WeaponDataList>(text);
    return 0;
}
