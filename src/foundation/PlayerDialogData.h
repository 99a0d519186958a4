#pragma once
/// One row of the player-line table: what the player says on entering room `RoomIndex` of level
/// `Level` and on clearing it.
/// Rows are plain values; the table `PlayerDialogDataList` owns them.
#include <string>
#include <utility>

#include "foundation/DataTableList.h"

namespace ff {

struct PlayerDialogData {
    static constexpr std::string_view kTableName = "PlayerDialogData";

    int Index = 0;
    int Level = 0;
    int RoomIndex = 0;
    std::string EnterDialog;
    std::string ClearDialog;

    PlayerDialogData() = default;
    PlayerDialogData(int Index, int Level, int RoomIndex, std::string EnterDialog, std::string ClearDialog)
        : Index(Index), Level(Level), RoomIndex(RoomIndex), EnterDialog(std::move(EnterDialog)), ClearDialog(std::move(ClearDialog)) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"Index", &PlayerDialogData::Index},
                          TableField{"Level", &PlayerDialogData::Level},
                          TableField{"RoomIndex", &PlayerDialogData::RoomIndex},
                          TableField{"EnterDialog", &PlayerDialogData::EnterDialog},
                          TableField{"ClearDialog", &PlayerDialogData::ClearDialog}};
    }
    bool operator==(const PlayerDialogData&) const = default;
};

using PlayerDialogDataList = DataTableList<PlayerDialogData>;

}  // namespace ff
