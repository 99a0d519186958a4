#pragma once
/// The play-time line of the settings page: settles the play time when shown and writes the
/// lifetime total as hours ":" minutes, without leading zeros (1 hour 5 minutes is "1:5").
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Text;

class 设置之游戏时间 : public Component {
public:
    Ref<Text> 游戏时间;

    static std::string Format(float seconds);
    void OnEnable() override;
};

}  // namespace ff
