/*
 * Turns the player's first contact with the trigger into a two-button prompt, provided the award
 * manager counts at least one award waiting and the message box exists.
 */
#include "achievements/奖励检测.h"

#include "achievements/AwardDataManager.h"
#include "foundation/LanguageDataManager.h"
#include "interface/消息框多按钮.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace ff {

namespace {

bool IsPlayerBody(const Collider2D& other) {
    if (other.entity() && other.entity()->CompareTag("Player")) return true;
    // A collider on an untagged child entity still counts when the rigidbody it is attached to
    // belongs to the player.
    Rigidbody2D* body = other.attachedRigidbody();
    return body && body->entity() && body->entity()->CompareTag("Player");
}

}  // namespace

void 奖励检测::OnTriggerEnter2D(Collider2D& other) {
    if (已经奖励检测 || !IsPlayerBody(other)) return;
    // Set before the checks below, so a first entry with nothing to claim uses up the reminder
    // too.
    已经奖励检测 = true;
    AwardDataManager* awards = AwardDataManager::Instance.get();
    消息框多按钮* box = 消息框多按钮::Instance.get();
    if (!awards || awards->WaitToGet() < 1 || !box) return;
    LanguageDataManager* texts = LanguageDataManager::Instance.get();
    auto text = [texts](const char* key) { return texts ? texts->GetContent(key) : std::string(key); };
    box->显示消息(text("奖励领取检测消息"), {text("奖励领取检测确定"), text("奖励领取检测取消")},
                  {[] {
                       if (OpenAwardsPage) OpenAwardsPage();
                   },
                   [] {}},
                  true);
}

}  // namespace ff
