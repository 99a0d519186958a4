#pragma once
/// One line of the achievements page: the achievement it shows, its picture, title and description.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Image;
class Text;

class MenuArchievementItem : public Component {
public:
    /// The identifier of the achievement shown.
    std::string achievement;
    Ref<Image> icon;
    Ref<Text> titleText;
    Ref<Text> DescriptionText;
};

}  // namespace ff
