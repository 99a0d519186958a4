/*
 * Switches its own entity off, at start or on request, never on again.
 */
#include "menus/箭头指示.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/core/Entity.h"

namespace ff {

void 箭头指示::Start() {
    if (PlayerDataUtility::游戏开启次数() != 1) entity()->SetActive(false);
}

void 箭头指示::DeActiveEntity() { entity()->SetActive(false); }

}  // namespace ff
