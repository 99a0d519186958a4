#pragma once
/// The player's key bindings as the game keeps them: read from the save file "KeyBindings"
/// (SaveData/KeyBindings.json) when first used, handed to `Input` at once, and written back after
/// every change. A damaged file is set aside by the save manager and its last good copy used; a
/// file entry that cannot be used is logged once, naming the file and the entry, and that action
/// keeps its default. An engine service, so the bindings outlive the scenes.
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/KeyBindings.h"

namespace ff {

class KeyBindingStore final : public EngineService {
public:
    static constexpr const char* kFile = "KeyBindings";

    explicit KeyBindingStore(Engine& engine);

    const KeyBindings& bindings() const { return bindings_; }
    /// A successful change is applied and saved at once; a refused one changes nothing.
    KeyBindings::Result RebindKey(std::string_view action, SDL_Scancode key);
    KeyBindings::Result RebindPad(std::string_view action, PadInput pad);
    void ResetToDefaults();

private:
    void ApplyAndSave();
    Engine& engine_;
    KeyBindings bindings_;
};

}  // namespace ff
