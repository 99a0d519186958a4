/*
 * Ties each foundation component class to the string by which scenes and templates name it, so
 * changing a string here breaks the data that uses it.
 */
#include "foundation/FoundationComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "foundation/EnemyDialogDataManager.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/LanguageText.h"
#include "foundation/LevelDataManager.h"
#include "foundation/PlayerDialogDataManager.h"
#include "foundation/WeaponDataManager.h"

namespace ff {

void RegisterFoundationComponents(ComponentRegistry& registry) {
    registry.Add<WeaponDataManager>("WeaponDataManager");
    registry.Add<LevelDataManager>("LevelDataManager");
    registry.Add<EnemyDialogDataManager>("EnemyDialogDataManager");
    registry.Add<PlayerDialogDataManager>("PlayerDialogDataManager");
    registry.Add<LanguageDataManager>("LanguageDataManager");
    // Start and OnEnable read these two settings, so a template has to fill them in before the
    // component starts.
    registry.Add<LanguageText>("LanguageText")
        .Field("StartOrEnable", &LanguageText::StartOrEnable)
        .Field("EnableDuration", &LanguageText::EnableDuration);
}

}  // namespace ff
