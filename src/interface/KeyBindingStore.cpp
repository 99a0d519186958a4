/*
 * Keeps one KeyBindings object in step with the save file and the Input service. The constructor
 * loads and applies it; later changes go through ApplyAndSave, which hands the bindings to Input
 * and then writes them out.
 */
#include "interface/KeyBindingStore.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/persistence/SaveLoadManager.h"

namespace ff {

KeyBindingStore::KeyBindingStore(Engine& engine) : engine_(engine) {
    auto& saves = engine.Service<SaveLoadManager>();
    if (auto stored = saves.Load(kFile)) {
        std::vector<std::string> problems;
        bindings_ = KeyBindings::FromJson(*stored, saves.FilePath(kFile), problems);
        for (const std::string& p : problems) Log::Warning(p);
    }
    // Runs even when no file was found, so Input then gets the bindings that bindings_ started
    // with.
    bindings_.ApplyTo(engine.Service<Input>());
}

KeyBindings::Result KeyBindingStore::RebindKey(std::string_view action, SDL_Scancode key) {
    KeyBindings::Result r = bindings_.RebindKey(action, key);
    // A refused rebind skips both steps, so the file is not rewritten.
    if (r.ok()) ApplyAndSave();
    return r;
}

KeyBindings::Result KeyBindingStore::RebindPad(std::string_view action, PadInput pad) {
    KeyBindings::Result r = bindings_.RebindPad(action, pad);
    if (r.ok()) ApplyAndSave();
    return r;
}

void KeyBindingStore::ResetToDefaults() {
    bindings_.ResetToDefaults();
    ApplyAndSave();
}

void KeyBindingStore::ApplyAndSave() {
    bindings_.ApplyTo(engine_.Service<Input>());
    engine_.Service<SaveLoadManager>().Save(bindings_.ToJson(), kFile);
    engine_.trace().Write("key_bindings_saved");
}

}  // namespace ff
