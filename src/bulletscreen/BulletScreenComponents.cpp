/*
 * Ties three component classes and their settable fields to the names that scene and template data
 * use for them. The strings are the contract with that data: a member can be renamed freely as
 * long as its string stays, while a changed string cuts off the data written with the old one.
 */
#include "bulletscreen/BulletScreenComponents.h"

#include "bulletscreen/BulletScreenDataManager.h"
#include "bulletscreen/BulletScreenManager.h"
#include "bulletscreen/BulletScreenTextElement.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

void RegisterBulletScreenComponents(ComponentRegistry& reg) {
    // These settings shape the lanes, the pools and the waiting buffer, which are sized once, so
    // later changes to them don't resize what is already built.
    reg.Add<BulletScreenManager>("BulletScreenManager")
        .Field("_textElement", &BulletScreenManager::_textElement)
        .Field("_fontSize", &BulletScreenManager::_fontSize)
        .Field("_usedPercentOfScreen", &BulletScreenManager::_usedPercentOfScreen)
        .Field("_elementSpace", &BulletScreenManager::_elementSpace)
        .Field("_lineMaxElement", &BulletScreenManager::_lineMaxElement)
        .Field("_baseSpeed", &BulletScreenManager::_baseSpeed)
        .Field("_elementsMax", &BulletScreenManager::_elementsMax);
    reg.Add<BulletScreenTextElement>("BulletScreenTextElement").Field("_speed", &BulletScreenTextElement::_speed);
    reg.Add<BulletScreenDataManager>("BulletScreenDataManager")
        .Field("bulletsDuration", &BulletScreenDataManager::bulletsDuration);
}

}  // namespace ff
