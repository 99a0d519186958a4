/*
 * Each manager that awakes refills the one list shared by the class.
 */
#include "foundation/EnemyDialogDataManager.h"

namespace ff {

void EnemyDialogDataManager::Awake() {
    Instance = this;
    enemyDialogDatas = EnemyDialogDataList::Read(engine());
}

}  // namespace ff
