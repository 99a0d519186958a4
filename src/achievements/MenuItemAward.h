#pragma once
/// One line of the awards page: the award's text and either its claim button or its claimed
/// mark. Claiming opens the reward box; once paid the line shows the claimed mark and the page's
/// waiting count drops, without the page being rebuilt.
#include "achievements/MyAward.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;
class Text;

class MenuItemAward : public Component {
public:
    Ref<Text> descriptionText;
    /// The coins of a normal claim (optional).
    Ref<Text> awardText;
    /// An entity with a button: claim.
    Ref<Entity> getButton;
    /// The claimed mark.
    Ref<Entity> gotButton;

    void Setup(const MyAward& item);
    bool CanGet() const { return myAward_.canGet; }
    const MyAward& award() const { return myAward_; }

private:
    MyAward myAward_;
};

}  // namespace ff
