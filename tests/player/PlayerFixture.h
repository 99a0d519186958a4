#pragma once
// A headless scene on the game's own assets for the player's components: the character
// scene's helpers, every registration the player template needs, a fresh data folder with the
// player data bound to it, and the on-screen joystick's event raised at the start of a frame.
#include "foundation/PlayerDataUtility.h"
#include "platform/character/CharacterFixture.h"
#include "platform/persistence/TempFolder.h"
#include "platform/ui/JoystickEvents.h"
#include "platform/ui/UiComponents.h"
#include "player/MyCharacterDash2D.h"
#include "player/MyCharacterMovement.h"
#include "player/MyCharacterSkillData.h"
#include "player/MyGUIManager.h"
#include "player/MyInputManager.h"
#include "player/PlayerComponents.h"

namespace ff::test {

class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture() : t(Config(data)) {
        RegisterUiComponents(t.engine().Service<ComponentRegistry>());
        RegisterPlayerComponents(t.engine().Service<ComponentRegistry>());
        PlayerDataUtility::Bind(t.engine());
    }
    ~PlayerFixture() override {
        PlayerDataUtility::Unbind();
        MyCharacterSkillData::ResetAll();
    }

    /// Raises the floating joystick's direction at the start of every frame from now on.
    void Stick(Vec2 direction) {
        t.frameStart().hook = [this, direction] { t.engine().events().Raise(FloatingJoystickEvent{direction}); };
    }
    void ReleaseStick() { t.frameStart().hook = nullptr; }

    static EngineConfig Config(const TempFolder& folder) {
        EngineConfig c = TestScene::DefaultConfig();
        c.dataDir = folder.str();
        return c;
    }

    TempFolder data;
    CharacterScene t;
};

}  // namespace ff::test
