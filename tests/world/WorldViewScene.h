#pragma once
// A headless scene with the registries the world's view templates use (render, tilemap, ui,
// interface, world view), and helpers to place a player.
#include <gtest/gtest.h>

#include "foundation/FoundationComponents.h"
#include "interface/InterfaceComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Entity.h"
#include "platform/render/RenderComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/TilemapComponents.h"
#include "platform/ui/UiComponents.h"
#include "player/PlayerComponents.h"
#include "support/TestScene.h"
#include "world/WorldViewComponents.h"

namespace ff::test {

class WorldViewScene : public TestScene {
public:
    WorldViewScene() {
        auto& reg = engine().Service<ComponentRegistry>();
        RegisterTilemapComponents(reg);
        RegisterRenderComponents(reg);
        RegisterUiComponents(reg);
        RegisterAudioComponents(reg);
        RegisterFoundationComponents(reg);
        RegisterInterfaceComponents(reg);
        RegisterWorldViewComponents(reg);
        RegisterPlayerComponents(reg);  // the talent-tree screen the old man opens
    }

    Templates& templates() { return engine().Service<Templates>(); }

    Entity* Player(Vec2 at) {
        Entity* p = scene().CreateEntity("Player");
        p->SetTag("Player");
        p->SetPosition(at);
        return p;
    }
};

}  // namespace ff::test
