#pragma once
/// The key bindings page: a row per action with its name in the interface language, its key and
/// its pad input. Pressing a cell asks "press a key…" and takes the next key (or pad button) for
/// that action; Escape cancels. A refused choice says why, naming both actions, and keeps the old
/// key. "Reset" brings the defaults back. The page is a panel another page can host; it needs
/// the interface's canvas above it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/KeyBindings.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Button;
class Entity;
class Text;

class KeyBindingsPage : public Component {
public:
    /// One row: children "Name" (text), "Key" and "Pad" (buttons with a text below).
    TemplateRef rowBlueprint;
    Ref<Entity> rowParent;
    /// The line under the rows: the prompt, a refusal, or nothing.
    Ref<Text> messageText;
    Ref<Button> resetButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Starts listening for the action's key (`pad` false) or pad input (true), as pressing the
    /// cell does.
    void Listen(int actionIndex, bool pad);
    bool listening() const { return listening_ >= 0; }
    /// The shown texts of a row (tests and tools).
    std::string KeyLabel(int actionIndex) const;
    std::string PadLabel(int actionIndex) const;
    int RowCount() const { return int(rows_.size()); }

    /// The language key of an action's name ("按键：开火").
    static std::string NameKey(std::string_view action);
    /// "A", "RB", "RT", "D-pad up", ...
    static std::string PadText(PadInput pad);

private:
    struct Row {
        Ref<Entity> entity;
        Ref<Text> name, key, pad;
    };
    void Rebuild();
    void Refresh();
    void Finish(const KeyBindings::Result& r, const std::string& inputName);
    std::string Label(const char* key) const;

    std::vector<Row> rows_;
    int listening_ = -1;
    bool listeningPad_ = false;
    long listenFrame_ = -1;
};

}  // namespace ff
