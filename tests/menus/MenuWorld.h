#pragma once
// A headless game scene with what the menus stand on: the game's assets and components, a
// headless display (canvases lay out, buttons take clicks), the language table, the two
// inventories, the interface canvas with its prompts, and the menu, title and end-of-run screens
// of the game. The player data is bound to a data folder of its own; `Restart()` opens a new
// engine on the same folder, as when the player starts the game again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/LanguageDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "game/GameComponents.h"
#include "interface/PanelStack.h"
#include "menus/EndOfRunScreen.h"
#include "menus/MyMenu.h"
#include "menus/主菜单.h"
#include "platform/character/Inventory.h"
#include "platform/core/Entity.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/input/Input.h"
#include "platform/persistence/TempFolder.h"
#include "platform/render/Display.h"
#include "platform/templates/Templates.h"
#include "support/TestScene.h"

namespace ff::test {

class MenuWorld {
public:
    /// With `title`, the title shows as at a new player's start; else it is skipped.
    explicit MenuWorld(bool title = false) : title_(title) { Restart(); }
    ~MenuWorld() {
        PanelStack::Clear();
        PlayerDataUtility::Unbind();
    }

    void Restart() {
        PanelStack::Clear();
        scene_.reset();
        EngineConfig c = TestScene::DefaultConfig();
        c.dataDir = data_.str();
        scene_ = std::make_unique<TestScene>(c);
        DisplayOptions o;
        o.headless = true;
        EXPECT_TRUE(engine().SetService(std::make_unique<Display>(engine(), o)).Open());
        RegisterGameComponents(engine());
        PlayerDataUtility::Bind(engine());
        engine().Service<DeviceLanguage>().SetOverride(language_);
        Scene& s = scene();
        s.CreateEntity("Managers")->AddComponent<LanguageDataManager>();
        for (auto [name, slots] : {std::pair{"WeaponInventory", 3}, std::pair{"ArmorInventory", 1}}) {
            Entity* e = s.CreateEntity(name);
            e->AddComponent<Inventory>()->numberOfSlots = slots;
        }
        主菜单::skipNext = !title_;
        for (const char* t : {"UI/Interface/Canvas", "UI/Menu/Title", "UI/Menu/Menu", "UI/Menu/EndOfRun"})
            EXPECT_NE(templates().Instantiate(t, nullptr), nullptr) << t;
        Step(2);
    }

    Engine& engine() { return scene_->engine(); }
    Scene& scene() { return scene_->scene(); }
    Time& time() { return engine().time(); }
    Input& input() { return engine().Service<Input>(); }
    Templates& templates() { return engine().Service<Templates>(); }
    MyMenu& menu() { return *MyMenu::Instance.get(); }

    void Step(int frames = 1) { scene_->Step(frames); }
    /// One press of a named button, as a key would give it.
    void Press(const char* button) {
        input().SetVirtualButton(button, true);
        Step();
        input().SetVirtualButton(button, false);
        Step();
    }
    void SetLanguage(const std::string& tag) {
        language_ = tag;
        engine().Service<DeviceLanguage>().SetOverride(tag);
    }

private:
    bool title_;
    std::string language_ = "zh-CN";
    TempFolder data_;
    std::unique_ptr<TestScene> scene_;
};

}  // namespace ff::test
