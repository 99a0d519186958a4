#pragma once
// A headless scene for character tests: characters built in code with a body, a collider, the
// controller and the abilities; walls on the "Obstacles" layer; the keyboard through Input's SDL
// events; and an on-screen joystick stand-in that reports at the start of every frame, where
// the real joystick does.
#include <functional>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "platform/audio/AudioComponents.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterComponents.h"
#include "platform/character/CharacterDash2D.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/Health.h"
#include "platform/character/InputManager.h"
#include "platform/character/TopDownController2D.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "support/TestScene.h"

namespace ff::test {

/// Calls its hook at the start of every frame, as the interface does for on-screen joysticks.
class FrameStartHook : public EngineService {
public:
    explicit FrameStartHook(Engine&) {}
    std::function<void()> hook;
    void BeginFrame() override {
        if (hook) hook();
    }
};

class CharacterScene : public TestScene {
public:
    static constexpr float kRadius = 0.3f;

    explicit CharacterScene(EngineConfig config = DefaultConfig()) : TestScene(std::move(config)) {
        auto& reg = engine().Service<ComponentRegistry>();
        RegisterPhysicsComponents(reg);
        RegisterRenderComponents(reg);
        RegisterAudioComponents(reg);
        RegisterCharacterComponents(reg);
        scene().System<PhysicsWorld>();
    }

    Input& input() { return engine().Service<Input>(); }

    /// The scene's input manager for "Player1", of kind M.
    template <class M = InputManager>
    M* AddInputManager() {
        Entity* e = scene().CreateEntity("InputManager");
        return e->AddComponent<M>();
    }

    /// A character with a circle body, the controller, health and the abilities M and D.
    template <class M = CharacterMovement, class D = CharacterDash2D>
    Entity* AddCharacter(const std::string& name, Vec2 at, CharacterTypes type = CharacterTypes::Player,
                         RigidbodyType2D body = RigidbodyType2D::Dynamic) {
        Entity* e = scene().CreateEntity(name);
        e->SetPosition(at);
        e->SetLayer(type == CharacterTypes::Player ? Layers::Player : Layers::Enemies);
        if (type == CharacterTypes::Player) e->SetTag("Player");
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->SetBodyType(body);
        rb->SetFixedRotation(true);
        e->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
        e->AddComponent<TopDownController2D>();
        e->AddComponent<Character>()->characterType = type;
        e->AddComponent<Health>();
        e->AddComponent<M>();
        e->AddComponent<D>();
        return e;
    }

    Entity* Wall(Vec2 centre, Vec2 size) {
        Entity* e = scene().CreateEntity("Wall");
        e->SetPosition(centre);
        e->SetLayer(Layers::Obstacles);
        e->AddComponent<BoxCollider2D>()->SetSize(size);
        return e;
    }

    void Key(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        input().HandleEvent(e);
    }

    FrameStartHook& frameStart() { return engine().Service<FrameStartHook>(); }
};

}  // namespace ff::test
