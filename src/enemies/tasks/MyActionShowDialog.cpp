/*
 * Shows one dialog line at the task's first start and stays silent at later ones.
 */
#include "enemies/tasks/MyActionShowDialog.h"

namespace ff {

void MyActionShowDialog::DeclarePorts(BehaviorPorts& ports) {
    ports.Input<MyCharacterDialog::DialogType>("dialogType")
        .Default(MyCharacterDialog::DialogType::None)
        .Names({{"None", 0}, {"BeforeAttack", 1}, {"Attack", 2}, {"Hurt", 3}, {"HardHurt", 4}, {"Die", 5},
                {"KillPlayer", 6}});
}

void MyActionShowDialog::OnStart() {
    // Counted before the lookup, so a first start without a MyCharacterDialog uses up the only
    // showing.
    if (++startTimes != 1) return;
    if (auto* dialog = GetComponent<MyCharacterDialog>())
        dialog->ShowDialog(GetInput<MyCharacterDialog::DialogType>("dialogType"));
}

}  // namespace ff
