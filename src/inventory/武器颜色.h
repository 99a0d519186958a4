#pragma once
/// The quality colours of weapon names: every weapon name on screen is drawn in the colour of
/// its quality in the weapon table. Class-wide, never instantiated.
#include <string_view>

#include "platform/core/Math.h"

namespace ff {

class 武器颜色 {
public:
    武器颜色() = delete;

    static constexpr Color 白 = Color::Rgba8(255, 255, 255);
    static constexpr Color 绿 = Color::Rgba8(0, 255, 59);
    static constexpr Color 蓝 = Color::Rgba8(0, 242, 250);
    static constexpr Color 紫 = Color::Rgba8(162, 120, 255);
    static constexpr Color 橙 = Color::Rgba8(255, 143, 24);
    static constexpr Color 红 = Color::Rgba8(226, 29, 36);

    /// The colour of the quality of the first weapon row whose name is `武器名` (the text shown,
    /// in any language); white when no row has that name or no weapon table is loaded.
    static Color 获取颜色(std::string_view 武器名);
    /// "白色" … "红色" to their colour; anything else is white.
    static Color 获取颜色从颜色名(std::string_view 颜色名);
};

}  // namespace ff
