#pragma once
/// One row of the enemy-line table: what an enemy says before and during an attack, when hurt
/// (lightly and badly), when it dies and when it kills the player.
/// Rows are plain values; the table `EnemyDialogDataList` owns them.
#include <string>
#include <utility>

#include "foundation/DataTableList.h"

namespace ff {

struct EnemyDialogData {
    static constexpr std::string_view kTableName = "EnemyDialogData";

    int Index = 0;
    std::string EnemyID;
    std::string BeforeAttack;
    std::string Attack;
    std::string Hurt;
    std::string HardHurt;
    std::string Die;
    std::string KillPlayer;

    EnemyDialogData() = default;
    EnemyDialogData(int Index, std::string EnemyID, std::string BeforeAttack, std::string Attack, std::string Hurt, std::string HardHurt, std::string Die, std::string KillPlayer)
        : Index(Index), EnemyID(std::move(EnemyID)), BeforeAttack(std::move(BeforeAttack)), Attack(std::move(Attack)), Hurt(std::move(Hurt)), HardHurt(std::move(HardHurt)), Die(std::move(Die)), KillPlayer(std::move(KillPlayer)) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"Index", &EnemyDialogData::Index},
                          TableField{"EnemyID", &EnemyDialogData::EnemyID},
                          TableField{"BeforeAttack", &EnemyDialogData::BeforeAttack},
                          TableField{"Attack", &EnemyDialogData::Attack},
                          TableField{"Hurt", &EnemyDialogData::Hurt},
                          TableField{"HardHurt", &EnemyDialogData::HardHurt},
                          TableField{"Die", &EnemyDialogData::Die},
                          TableField{"KillPlayer", &EnemyDialogData::KillPlayer}};
    }
    bool operator==(const EnemyDialogData&) const = default;
};

using EnemyDialogDataList = DataTableList<EnemyDialogData>;

}  // namespace ff
