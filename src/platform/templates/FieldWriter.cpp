/*
 * Writes live values as JSON in the forms FieldReader accepts. WriteRecord passes this writer on
 * to each field's write function, so nested references share one externals_ list and one failure
 * mark. Nothing here clears that mark, so failed() covers the whole write.
 */
#include "platform/templates/FieldWriter.h"

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

FieldWriter::FieldWriter(ComponentRegistry& registry, const Entity* root) : registry_(registry), root_(root) {}

void FieldWriter::Fail(const std::string& message) {
    failed_ = true;
    Log::Error(message);
}

Json FieldWriter::WriteRef(Object* target) {
    if (!target) return nullptr;
    Entity* e = dynamic_cast<Entity*>(target);
    if (!e)
        if (auto* c = dynamic_cast<Component*>(target)) e = c->entity();
    if (e && root_ && (e == root_ || e->IsChildOf(root_))) {
        // Child indices, not names: siblings may share a name.
        std::vector<int> steps;
        // Steps are gathered from the target upwards, then reversed: child 0 of child 2 gives {0,
        // 2} and is written [2, 0]. The root gives an empty array.
        for (const Entity* at = e; at != root_; at = at->parent()) steps.push_back(at->SiblingIndex());
        Json path = Json::array();
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) path.push_back(*it);
        return path;
    }
    externals_.push_back(Ref<Object>(target));
    // The index is taken after the push, so the first outside object is 0.
    return Json{{"$extern", externals_.size() - 1}};
}

Json FieldWriter::WriteRecord(const void* object, std::type_index type) {
    const TypeInfo* info = registry_.Find(type);
    if (!info || info->isComponent) {
        Fail("cannot write a value of type " + registry_.NameOf(type) + ": it is not a registered record");
        return nullptr;
    }
    Json out = Json::object();
    for (const FieldInfo& f : info->fields) out[f.name] = f.write(object, *this);
    return out;
}

Json FieldWriter::WriteEnum(long long value, std::type_index type) {
    if (const EnumInfo* info = registry_.FindEnum(type))
        for (auto& [n, v] : info->values)
            if (v == value) return n;
    return value;
}

}  // namespace ff
