#pragma once
// A headless fight scene for the enemies' attack: the example enemy "Enemy/Grunt" with two
// weapons (tests/data/enemies), a player, trees given as text, and the lines the enemies ask
// their speech component for. Difficulty and the speech hook are put back after every test.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/CombatScene.h"
#include "enemies/MyCharacterAttackState.h"
#include "enemies/MyEnemyWeapon.h"
#include "enemies/MyEnemyWeaponChange.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/BehaviorTreeLibrary.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

namespace ff::test {

class AttackScene : public CombatScene {
public:
    using States = MyCharacterAttackState::States;

    struct Line {
        std::string speaker;
        int type;
        bool operator==(const Line&) const = default;
    };

    static EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = std::string(FF_TEST_DATA_DIR) + "/enemies";
        return c;
    }

    AttackScene() : CombatScene(Config()) {
        MyCharacterAttackState::ShowDialog = [this](Entity& speaker, int type) {
            lines.push_back({speaker.name(), type});
        };
        windUp.parameters.push_back({"WindUp", AnimatorController::ParamType::Bool, false});
    }
    ~AttackScene() { MyCharacterAttackState::ShowDialog = nullptr; }

    /// The tree "Behaviors/<name>" is `body`.
    void PutTree(const std::string& name, std::string_view body) {
        std::string xml = "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"Main\">\n" + std::string(body) +
                          "\n</BehaviorTree>\n</root>\n";
        ASSERT_TRUE(engine().Service<BehaviorTreeLibrary>().Put("Behaviors/" + name, xml)) << body;
    }

    /// The player, whom the enemies' shots do not hurt (the hits are not under test here).
    Entity* Player(Vec2 at) {
        Entity* p = AddCharacter("Player", at, CharacterTypes::Player);
        p->GetComponent<MyHealth>()->invulnerable = true;
        return p;
    }

    /// A Grunt named `name` at `at` running the tree `tree`; its sprite's animator knows "WindUp".
    /// With `weapons` its rotation uses those templates instead of Rifle then Pistol.
    Entity* Enemy(const std::string& name, Vec2 at, const std::string& tree,
                  std::vector<std::string> weapons = {}, bool restart = true) {
        Entity* e = templates().Instantiate("Enemy/Grunt", nullptr, [&](Entity& root) {
            root.SetName(name);
            root.SetPosition(at);
            auto* bt = root.GetComponent<BehaviorTree>();
            bt->behavior = "Behaviors/" + tree;
            bt->restartWhenComplete = restart;
            if (!weapons.empty()) {
                auto* change = root.GetComponent<MyEnemyWeaponChange>();
                change->weapons.clear();
                for (auto& w : weapons) change->weapons.emplace_back(w, &templates());
            }
        });
        EXPECT_TRUE(e) << "Enemy/Grunt does not load";
        if (e) e->Find("GFX")->GetComponent<Animator>()->SetController(&windUp);
        return e;
    }

    static BehaviorTreeInstance& Tree(Entity* enemy) { return *enemy->GetComponent<BehaviorTree>()->Instance(); }
    static MyCharacterAttackState& Phase(Entity* enemy) { return *enemy->GetComponent<MyCharacterAttackState>(); }
    static Weapon* Held(Entity* enemy) { return enemy->GetComponent<CharacterHandleWeapon>()->CurrentWeapon(); }
    static bool WindUp(Entity* enemy) { return enemy->Find("GFX")->GetComponent<Animator>()->GetBool("WindUp"); }

    /// The lines `speaker` asked for of situation `type`.
    int LinesOf(const std::string& speaker, int type) const {
        int n = 0;
        for (auto& l : lines) n += l.speaker == speaker && l.type == type ? 1 : 0;
        return n;
    }

    AnimatorController windUp;
    std::vector<Line> lines;
};

}  // namespace ff::test
