#pragma once
/// The player-line table of the game scene: loaded from the packaged copy when the manager is
/// created. Reached through `PlayerDialogDataManager::Instance`.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "foundation/PlayerDialogData.h"

namespace ff {

class PlayerDialogDataManager : public Component {
public:
    static inline Ref<PlayerDialogDataManager> Instance;

    std::vector<PlayerDialogData> playerDialogDatas;

    void Awake() override;

    /// The line on entering room `roomIndex` of `level`, from the first matching row. Without a
    /// row (a content fault, logged) the player says nothing: the empty text.
    std::string 获取进入房间对话(int level, int roomIndex) const;
    /// The line on clearing that room, the same way.
    std::string 获取杀完敌人对话(int level, int roomIndex) const;

private:
    const PlayerDialogData* Find(int level, int roomIndex) const;
};

}  // namespace ff
