/*
 * Finds or builds one root entity per page, then switches it off and on so that the page runs its
 * enable step again.
 */
#include "achievements/AchievementPageHost.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

Entity* AchievementPageHost::Open(Scene& scene, const std::string& page) {
    auto& templates = scene.engine().Service<Templates>();
    // "UI/Menu/AwardPage" gives "PageHost AwardPage"; without a slash, npos + 1 wraps to 0 and the
    // whole path is used.
    const std::string name = "PageHost " + page.substr(page.rfind('/') + 1);
    Entity* host = nullptr;
    for (int i = 0; i < scene.RootCount(); ++i)
        if (Entity* root = scene.Root(i); root->name() == name && !root->IsDestroying()) host = root;
    if (!host) {
        host = templates.Instantiate(kHost, nullptr);
        if (!host) return nullptr;
        host->SetName(name);
        Entity* frame = host->FindDeep("Page");
        if (!templates.Instantiate(page, frame ? frame : host)) return host;
    }
    // Shown again, the page rebuilds its list from what is stored now.
    host->SetActive(false);
    host->SetActive(true);
    return host;
}

}  // namespace ff
