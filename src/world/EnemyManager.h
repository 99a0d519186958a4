#pragma once
/// Decides which enemies a new room receives and what falls out of a dead enemy, a broken pot
/// or tree, or an opened chest. One component of the game scene, reached through
/// `EnemyManager::Instance`, set at creation. Levels 1 to 3 are made procedurally by the run's
/// difficulty; level 4 reads the spawn table. Drops come from the drop table, whose item strings
/// read (entries split at ","; each rolled on its own):
///
///     item:count:chance                      count of item, with probability 1/chance
///     (item;count;weight\item;count;weight):multiplier:chance
///                                            one option by weight, multiplier × its count
///     item = id | id|id|…                    one of the ids, uniformly
///
/// Both tables are read once, at creation, from their packaged copies. A bad entry (wrong
/// separators, too few fields, a number that is none or too big, a chance or weight not above 0,
/// an empty alternative, an item with no definition) is logged once, naming the row, and drops
/// nothing; the row's other entries still roll. Templates belong to the Templates service.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EnemyPickerData.h"
#include "foundation/EnemySpawnData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "world/PickerDrop.h"
#include "world/RoomEnimies.h"
#include "world/RoomTemplateType.h"

namespace ff {

class EnemyManager : public Component {
public:
    static inline Ref<EnemyManager> Instance;

    /// Where enemy templates live (tools/content/make_enemies.py writes them there).
    std::string enemyFolder = "Enemy/";
    std::vector<EnemySpawnData> enemySpawnDatas;
    std::vector<EnemyPickerData> enemyPickerDatas;

    void Awake() override;
    void OnDestroy() override;

    /// The most enemies one spawn entry places (before hell mode's doubling); a larger count in
    /// the table is logged and cut to it.
    static constexpr int kMaxSpawnCount = 200;
    /// The enemy kinds and counts of a new room of `kind` on `level`: possibly empty, or none
    /// (a level-4 room without a row, with an empty spawn string or naming a missing enemy).
    std::optional<std::vector<RoomEnimies>> GetRoomEnimies(RoomTemplateType kind, int level);

    /// What drops for the drop-table key (an enemy's name without "(Clone)", "Pot", "Chest_1"),
    /// each with the quantity its clone gets: weapons their ammunition, weapons and armour raised
    /// by 鬼手, coins by the difficulty. Empty without a row. Draws, per entry: the chance, then
    /// the weight, then the alternative.
    std::vector<PickerDrop> GetPickers(std::string_view key);
    /// One drop from an entry's text read with `separator` (":" simple, ";" a group's option):
    /// item and count × `multiplier`; none when the item has no definition.
    std::optional<PickerDrop> StandardPickItem(std::string_view text, char separator, int multiplier);
    /// One id of "a|b|c", uniformly; a single id as it stands.
    static std::string RandomPickItem(std::string_view item);
    /// The pickable template of the item with `count` units, or none (logged) when the item has
    /// no definition or no pickable template.
    std::optional<PickerDrop> PickItemEntity(const std::string& id, int count);

    /// Clones a drop at a world position under `parent`, unrotated, its picker given the drop's
    /// quantity. Null when the template does not build.
    Entity* SpawnDrop(const PickerDrop& drop, Vec2 position, Entity* parent);

    /// Why an entry of an item string is bad, or empty when it is fine. Checks syntax, numbers
    /// and that every item id has a definition file.
    std::string CheckEntry(std::string_view entry) const;

private:
    /// The verdict of an entry of a row, worked out (and a fault logged) once.
    bool EntryIsGood(const std::string& rowKey, const std::string& entry);
    bool HasPicker(const Template& t);

    std::map<std::string, bool> entryVerdicts_;      // rowKey + '\n' + entry
    std::map<const Template*, bool> templatePickers_;
};

}  // namespace ff
