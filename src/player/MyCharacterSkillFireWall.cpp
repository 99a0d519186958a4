/*
 * Turns a press of the third shoot button into a disc of fires around the character and mirrors
 * the cooldown on a dial. HandleInput starts the cooldown and calls Throw, which spawns the clones
 * at the character, moves each to its own tile and schedules its removal. ProcessAbility advances
 * the cooldown before writing the dial, so the dial shows this frame's charge.
 */
#include "player/MyCharacterSkillFireWall.h"

#include "pathfinding/TileMapAStar.h"
#include "platform/character/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Image.h"
#include "player/MyGUIManager.h"
#include "player/MyInputManager.h"

namespace ff {

void MyCharacterSkillFireWall::Initialization() {
    CharacterAbility::Initialization();
    cooldown.Initialization();
    myInputManager_ = dynamic_cast<MyInputManager*>(inputManager());
    if (!bar)
        if (MyGUIManager* gui = MyGUIManager::MyInstance()) bar = gui->barY;
}

void MyCharacterSkillFireWall::HandleInput() {
    const Character* ch = character();
    if (!ch || ch->condition() != CharacterConditions::Normal || !cooldown.Ready()) return;
    if (!myInputManager_) myInputManager_ = dynamic_cast<MyInputManager*>(inputManager());
    MyInputManager* im = myInputManager_.get();
    if (!im || !im->ThirdShootButton().IsDown()) return;
    cooldown.Start();
    Throw();
    PlayAbilityStartSfx();
}

void MyCharacterSkillFireWall::Throw() {
    Templates& templates = engine().Service<Templates>();
    const Template* t = fire.Get(templates);
    if (!t) return;
    const Vec2 from = entity()->position();
    const Vec2i c = TileMapAStar::V3ToV3Int(from);
    for (int i = -kRadius; i <= kRadius; ++i)
        for (int j = -kRadius; j <= kRadius; ++j) {
            // Cuts the square of offsets down to a disc: (2, 2) gives 8, within 9, and gets a
            // fire, while (3, 1) gives 10 and is skipped.
            if (i * i + j * j > kRadius * kRadius) continue;
            Entity* flame = templates.Instantiate(*t, from);
            if (!flame) return;
            ++thrown_;
            // The offset is added in whole tiles and then converted back, so the landing points do
            // not depend on where in its tile the character stands.
            const Vec2 to = TileMapAStar::V3IntToV3({c.x + i, c.y + j});
            scene()->tweens().Move(flame, to, Random::Range(0.2f, 0.5f)).SetEase(Ease::InExpo);
            // The scene's timer, not the ability's: a fire burns out even if the thrower is gone.
            Ref<Entity> burning = flame;
            Scene* room = scene();
            // The delay counts from the throw, not the landing: a fire with a 0.5 s flight and a
            // 3.5 s delay has about 3 s on its tile.
            room->timers().After(Random::Range(3.5f, 4.5f), [room, burning] {
                if (Entity* e = burning.get()) room->Destroy(e);
            });
        }
}

void MyCharacterSkillFireWall::ProcessAbility() {
    cooldown.Update(time().deltaTime);
    Image* dial = bar.get();
    const Character* ch = character();
    if (dial && ch && ch->IsPlayer()) {
        float full = cooldown.consumptionDuration;
        dial->fillAmount = full > 0.f ? cooldown.CurrentDurationLeft() / full : 0.f;
    }
}

}  // namespace ff
