/*
 * Looks a template path up through the bound service once and keeps the answer, even a null one,
 * until the reference is bound again or given another service.
 */
#include "platform/templates/TemplateRef.h"

#include "platform/core/Log.h"
#include "platform/templates/Templates.h"

namespace ff {

const Template* TemplateRef::Get() const {
    if (resolved_) return cached_;
    if (path_.empty()) return nullptr;
    if (!templates_) {
        Log::Error("template reference \"" + path_ + "\" is not bound to the template service");
        // Counting the failure as resolved keeps repeated calls from logging it again.
        resolved_ = true;
        return nullptr;
    }
    cached_ = templates_->Load(path_);
    resolved_ = true;
    return cached_;
}

const Template* TemplateRef::Get(Templates& templates) const {
    if (templates_ != &templates) {
        templates_ = &templates;
        resolved_ = false;
    }
    return Get();
}

Entity* TemplateRef::Instantiate(Entity* parent) const {
    const Template* t = Get();
    return t ? templates_->Instantiate(*t, parent) : nullptr;
}

}  // namespace ff
