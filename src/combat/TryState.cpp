/*
 * Registers its own input button on waking and polls it every frame. A press does nothing on an
 * entity without a CharacterSkillState.
 */
#include "combat/TryState.h"

#include "combat/CharacterSkillState.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputMap.h"

namespace ff {

void TryState::Awake() {
    Input& input = engine().Service<Input>();
    // A negative index means the name is not bound yet, so several characters with this component
    // share one button.
    if (input.FindButton("Backspace") < 0) {
        ButtonBinding b;
        b.name = "Backspace";
        b.keys = {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN};
        input.AddButton("Backspace", b);
    }
}

void TryState::Update() {
    if (!engine().Service<Input>().GetButtonDown("Backspace")) return;
    if (CharacterSkillState* s = GetComponent<CharacterSkillState>()) s->SetFrozen(1.f);
}

}  // namespace ff
