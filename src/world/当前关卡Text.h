#pragma once
/// The on-screen label of the level and room the player is in ("2-3"). One component of the game
/// scene's interface, reached through `当前关卡Text::Instance`, set at creation. The text element
/// is the interface's; the label only writes it (it takes the one on its own entity when unset).
#include <string>

#include "platform/core/Component.h"

namespace ff {

class Text;

class 当前关卡Text : public Component {
public:
    static inline Ref<当前关卡Text> Instance;

    Ref<Text> 关卡Text;

    void Awake() override;
    void OnDestroy() override;
    void Show(const std::string& text);
    /// What the label shows (also without a text element, for tests).
    const std::string& shown() const { return shown_; }

private:
    std::string shown_;
};

}  // namespace ff
