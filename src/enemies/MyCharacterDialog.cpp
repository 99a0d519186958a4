/*
 * Picks and shows a character's lines. Awake finds or creates the bubble and splits the matching
 * table record into one list per situation. A request by situation then passes the empty and busy
 * tests, goes through Say, directly or by way of SayDifferent, and ends in the free-text overload
 * that drives the bubble. Say records the line and its situation, which later requests are tested
 * against.
 */
#include "enemies/MyCharacterDialog.h"

#include <algorithm>

#include "enemies/MyDialog.h"
#include "foundation/EnemyDialogDataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"

namespace ff {

std::string MyCharacterDialog::IdentifierOf(std::string_view entityName) {
    // With no "(" in the name, find returns npos and substr takes the whole name.
    std::string id(entityName.substr(0, entityName.find('(')));
    std::erase(id, ' ');
    return id;
}

// Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty field gives one empty string,
// which is why IsEmpty treats that list as having no lines.
std::vector<std::string> MyCharacterDialog::SplitLines(std::string_view field) {
    std::vector<std::string> out;
    for (size_t start = 0;;) {
        size_t bar = field.find('|', start);
        out.emplace_back(field.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

bool MyCharacterDialog::IsEmpty(const std::vector<std::string>& lines) {
    return lines.empty() || (lines.size() == 1 && lines.front().empty());
}

void MyCharacterDialog::Awake() {
    if (!myDialog) myDialog = entity()->GetComponentInChildren<MyDialog>(true);
    if (!myDialog && !dialogCanvasBlueprint.empty()) {
        if (Entity* bubble = dialogCanvasBlueprint.Instantiate(entity())) {
            myDialog = bubble->GetComponentInChildren<MyDialog>(true);
        }
    }
    currentType = DialogType::None;
    const std::string id = IdentifierOf(entity()->name());
    const auto& records = EnemyDialogDataManager::enemyDialogDatas;
    auto it = std::find_if(records.begin(), records.end(), [&](const EnemyDialogData& r) { return r.EnemyID == id; });
    if (it == records.end()) return;  // a character without lines still shows free text
    enemyDialogData = *it;
    beforeAttackDialogs = SplitLines(it->BeforeAttack);
    attackDialogs = SplitLines(it->Attack);
    hurtDialogs = SplitLines(it->Hurt);
    hardHurtDialogs = SplitLines(it->HardHurt);
    dieDialogs = SplitLines(it->Die);
    killPlayerDialogs = SplitLines(it->KillPlayer);
}

bool MyCharacterDialog::Busy(DialogType type) const {
    const MyDialog* d = myDialog.get();
    return currentType == type && d && d->showing();
}

void MyCharacterDialog::ShowDialog(DialogType dialogType) {
    switch (dialogType) {
        case DialogType::BeforeAttack:
            if (!IsEmpty(beforeAttackDialogs) && !Busy(dialogType)) Say(beforeAttackDialogs, dialogType, kLineSeconds);
            break;
        case DialogType::Attack:
            if (!IsEmpty(attackDialogs) && !Busy(dialogType)) Say(attackDialogs, dialogType, kLineSeconds);
            break;
        case DialogType::Hurt:
            if (!IsEmpty(hurtDialogs) && !Busy(dialogType)) SayDifferent(hurtDialogs, dialogType);
            break;
        case DialogType::HardHurt:
            // Falling back to Hurt also records the line as Hurt, so the busy test of that
            // situation applies. With lines of its own, HardHurt waits for both kinds to finish.
            if (IsEmpty(hardHurtDialogs)) {
                ShowDialog(DialogType::Hurt);
            } else if (!Busy(DialogType::Hurt) && !Busy(DialogType::HardHurt)) {
                SayDifferent(hardHurtDialogs, dialogType);
            }
            break;
        case DialogType::Die:
            if (!IsEmpty(dieDialogs) && !Busy(dialogType)) Say(dieDialogs, dialogType, kLastWordSeconds);
            break;
        case DialogType::KillPlayer:
            // There is no busy test here, so this line replaces whatever the bubble is showing,
            // even an earlier one of its own kind.
            if (!IsEmpty(killPlayerDialogs)) Say(killPlayerDialogs, dialogType, kLastWordSeconds);
            break;
        case DialogType::None: break;
    }
}

void MyCharacterDialog::SayDifferent(const std::vector<std::string>& lines, DialogType type) {
    if (lines.size() <= 1) {
        Say(lines, type, kLineSeconds);
        return;
    }
    tmpDialogs = lines;
    // Every copy of the last line goes, whichever situation it was said in: after "B", the list
    // "A", "B", "B" leaves only "A". The work is done on a copy so that the full list survives for
    // the next pick.
    std::erase(tmpDialogs, currentDialogContent);
    // A list that holds only the last line, several times over, still has that line to say.
    Say(tmpDialogs.empty() ? lines : tmpDialogs, type, kLineSeconds);
}

// Needs at least one candidate, since it indexes the list directly; the IsEmpty tests in
// ShowDialog and the fallback in SayDifferent ensure that.
void MyCharacterDialog::Say(const std::vector<std::string>& candidates, DialogType type, float seconds) {
    currentDialogContent = candidates[size_t(Random::Range(0, int(candidates.size())))];
    ShowDialog(currentDialogContent, seconds);
    currentType = type;
}

// Free text leaves `currentType` and `currentDialogContent` unchanged, as only Say records them.
void MyCharacterDialog::ShowDialog(const std::string& content, float showTime) {
    if (content.empty()) return;
    if (MyDialog* d = myDialog.get()) d->ShowDialog(content, showTime);
}

}  // namespace ff
