#pragma once
/// The ammunition counter of the interface: the ammunition label of the active weapon slot,
/// empty while no slot is active. Reached through `BulletUI::Instance`, set at creation.

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace ff {

class Text;

class BulletUI : public Component {
public:
    static inline Ref<BulletUI> Instance;

    Ref<Text> countText;

    /// 0 shows nothing, exactly 9999 "∞", any other count the number.
    void ShowCount(int count);
    static std::string CountLabel(int count);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// The active weapon slot's ammunition label, or none without an active slot.
    std::optional<std::string> ActiveSlotLabel() const;
};

}  // namespace ff
