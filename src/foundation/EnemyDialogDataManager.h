#pragma once
/// The enemy-line table: loaded from the packaged copy when the manager is created, into a
/// class-wide list that the speech bubbles search themselves. Reached through
/// `EnemyDialogDataManager::Instance`.
#include <vector>

#include "platform/core/Component.h"
#include "foundation/EnemyDialogData.h"

namespace ff {

class EnemyDialogDataManager : public Component {
public:
    static inline Ref<EnemyDialogDataManager> Instance;
    static inline std::vector<EnemyDialogData> enemyDialogDatas;

    void Awake() override;
};

}  // namespace ff
