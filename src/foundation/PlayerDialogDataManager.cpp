/*
 * Reads the player-line rows in Awake and answers both lookups by scanning them through Find. The
 * lookups return a copy of the text, so their callers hold nothing that points into the table.
 */
#include "foundation/PlayerDialogDataManager.h"

#include "platform/core/Log.h"

namespace ff {

void PlayerDialogDataManager::Awake() {
    Instance = this;
    playerDialogDatas = PlayerDialogDataList::Read(engine());
}

// The returned pointer aims into playerDialogDatas and holds only until that public vector
// changes.
const PlayerDialogData* PlayerDialogDataManager::Find(int level, int roomIndex) const {
    for (const PlayerDialogData& row : playerDialogDatas)
        if (row.Level == level && row.RoomIndex == roomIndex) return &row;
    Log::Warning("PlayerDialogData has no row for level " + std::to_string(level) + ", room " +
                 std::to_string(roomIndex));
    return nullptr;
}

std::string PlayerDialogDataManager::获取进入房间对话(int level, int roomIndex) const {
    const PlayerDialogData* row = Find(level, roomIndex);
    return row ? row->EnterDialog : std::string();
}

std::string PlayerDialogDataManager::获取杀完敌人对话(int level, int roomIndex) const {
    const PlayerDialogData* row = Find(level, roomIndex);
    return row ? row->ClearDialog : std::string();
}

}  // namespace ff
