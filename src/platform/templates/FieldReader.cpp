/*
 * Reads references, records and enumerators out of template JSON while tracking the current place
 * as a stack of pointer segments. At and AtKeptKey push a segment and return a Scope whose
 * destructor restores the earlier depth, so scopes have to end in reverse order. Fail logs that
 * place, sets failed_ and returns false. ReadRecord hands this same reader to a field's read
 * function, so nested values extend the same path. ReadRef resolves only against the root, scene
 * roots and externals set beforehand.
 */
#include "platform/templates/FieldReader.h"

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

namespace {
// JSON Pointer escaping: "a/b~c" becomes "a~1b~0c". Without it a key holding '/' would read as two
// steps of the pointer.
void AppendEscaped(std::string& out, std::string_view key) {
    // Runs between the characters to escape go in whole (most keys are one run).
    size_t start = 0;
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c != '~' && c != '/') continue;
        out.append(key.data() + start, i - start);
        out += c == '~' ? "~0" : "~1";
        start = i + 1;
    }
    // The run after the last escaped character, or the whole key when nothing needed escaping.
    out.append(key.data() + start, key.size() - start);
}

/// Follows "A/B/C" from `at`; on failure says which part is missing.
Entity* FollowNames(Entity* at, std::string_view path, std::string& error) {
    std::string walked = at->name();
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skipping these parts makes "" and "." mean the start entity itself, and lets "Body//Gun"
        // find the same child as "Body/Gun".
        if (part.empty() || part == ".") continue;
        Entity* next = nullptr;
        // The first child with the name wins, so a later sibling of the same name cannot be
        // reached by a name path.
        for (int i = 0; i < at->ChildCount(); ++i)
            if (at->Child(i)->name() == part) {
                next = at->Child(i);
                break;
            }
        if (!next) {
            error = "no child \"" + std::string(part) + "\" under \"" + walked + "\"";
            return nullptr;
        }
        at = next;
        walked = at->name();
    }
    return at;
}
}  // namespace

FieldReader::FieldReader(ComponentRegistry& registry, Templates* templates)
    : registry_(registry), templates_(templates) {}

// `pointer` must already be escaped, since it goes in whole as one segment ("/children/0"). Call
// it with no Scope open: one that ends later would put its old depth back. The failure mark is
// left as it was.
void FieldReader::SetFile(const std::string& file, const std::string& pointer) {
    file_ = file;
    depth_ = 0;
    if (!pointer.empty()) Push().text = pointer;
}

// The returned reference holds only until the next Push, which may grow path_ and move its
// segments.
FieldReader::Segment& FieldReader::Push() {
    if (path_.size() <= depth_) path_.emplace_back();
    Segment& segment = path_[depth_++];
    // The slot may last have held a kept key, and Pointer() would then use that old key instead of
    // the new text.
    segment.kept = false;
    return segment;
}

FieldReader::Scope FieldReader::At(std::string_view key) {
    const size_t depth = depth_;
    std::string& segment = Push().text;
    segment.assign(1, '/');
    AppendEscaped(segment, key);
    return Scope(*this, depth);
}

FieldReader::Scope FieldReader::AtKeptKey(std::string_view key) {
    const size_t depth = depth_;
    Segment& segment = Push();
    // Only the view is stored. The slot's old text stays behind, but Pointer() ignores it while
    // `kept` is set.
    segment.key = key;
    segment.kept = true;
    return Scope(*this, depth);
}

FieldReader::Scope FieldReader::At(size_t index) {
    const size_t depth = depth_;
    std::string& segment = Push().text;
    segment.assign(1, '/');
    segment += std::to_string(index);
    return Scope(*this, depth);
}

std::string FieldReader::Pointer() const {
    std::string pointer;
    for (size_t i = 0; i < depth_; ++i) {
        const Segment& segment = path_[i];
        if (segment.kept) {
            pointer += '/';
            AppendEscaped(pointer, segment.key);
        } else {
            pointer += segment.text;
        }
    }
    return pointer;
}

std::string FieldReader::Where() const {
    std::string pointer = Pointer();
    return file_ + ": " + (pointer.empty() ? std::string("/") : pointer);
}

bool FieldReader::Fail(std::string_view message) {
    failed_ = true;
    Log::Error(Where() + ": " + std::string(message));
    return false;
}

std::string FieldReader::TypeName(std::type_index type) const { return registry_.NameOf(type); }

// The target is cleared first, so a failed read leaves null and not an earlier value.
bool FieldReader::ReadRef(const Json& value, Object*& target) {
    target = nullptr;
    if (value.is_null()) return true;
    if (value.is_string()) {
        const std::string& path = value.get_ref<const std::string&>();
        std::string error;
        Entity* found = nullptr;
        if (!path.empty() && path.front() == '/') {
            if (!sceneRoots_) return Fail("bad reference \"" + path + "\": a path from the top is for scene files");
            std::string_view rest = std::string_view(path).substr(1);
            auto slash = rest.find('/');
            // For "/Canvas/Bar", `top` is "Canvas" and FollowNames gets "Bar". For "/Canvas" there
            // is no second slash, so the top-level entity itself is the target.
            std::string_view top = rest.substr(0, slash);
            for (Entity* r : *sceneRoots_)
                if (r->name() == top) {
                    found = r;
                    break;
                }
            if (!found) return Fail("bad reference \"" + path + "\": no top-level entity \"" + std::string(top) + "\"");
            if (slash != std::string_view::npos) found = FollowNames(found, rest.substr(slash + 1), error);
        } else {
            if (!refRoot_) return Fail("bad reference \"" + path + "\": there is no tree to find it in");
            found = FollowNames(refRoot_, path, error);
        }
        if (!found) return Fail("bad reference \"" + path + "\": " + error);
        target = found;
        return true;
    }
    if (value.is_array()) {
        if (!refRoot_) return Fail("bad reference: there is no tree to find it in");
        Entity* at = refRoot_;
        // [1, 0] means child 1 of the root, then child 0 of that. An empty array is the root
        // itself.
        for (auto& step : value) {
            if (!step.is_number_integer()) return Fail("expected a path of child names");
            int i = step.get<int>();
            if (i < 0 || i >= at->ChildCount()) return Fail("bad reference: no child " + std::to_string(i) + " under \"" + at->name() + "\"");
            at = at->Child(i);
        }
        target = at;
        return true;
    }
    if (value.is_object() && value.size() == 1 && value.contains("$extern") && value["$extern"].is_number_integer()) {
        long long n = value["$extern"].get<long long>();
        // The sign is tested before the cast, as a negative number would turn into a huge size_t.
        if (!externals_ || n < 0 || size_t(n) >= externals_->size()) return Fail("bad reference: unknown outside object");
        Object* o = (*externals_)[size_t(n)].get();
        // A target destroyed since the snapshot reads as null, as the original's reference does.
        target = o;
        return true;
    }
    return Fail("expected a path of child names");
}

// `object` is untyped, so the caller must pass one that really is of `type`. Fields absent from
// the JSON keep the values they had.
bool FieldReader::ReadRecord(const Json& value, void* object, std::type_index type) {
    const TypeInfo* info = registry_.Find(type);
    if (!info || info->isComponent) return Fail("type " + registry_.NameOf(type) + " is not a registered record");
    if (!value.is_object()) return Fail("expected an object (" + info->name + ")");
    bool ok = true;
    // A bad field does not end the loop, so one pass reports the faults of all the fields. Earlier
    // good fields stay written even when the result is false.
    for (auto it = value.begin(); it != value.end(); ++it) {
        auto s = At(it.key());
        const FieldInfo* f = info->FindField(it.key());
        if (!f) {
            ok = Fail("unknown field of " + info->name);
            continue;
        }
        if (!f->read(object, it.value(), *this)) ok = false;
    }
    return ok;
}

// An integer is taken as it is, without checking that a registered name has that value. On failure
// `out` is untouched.
bool FieldReader::ReadEnum(const Json& value, long long& out, std::type_index type) {
    const EnumInfo* info = registry_.FindEnum(type);
    if (value.is_number_integer()) {
        out = value.get<long long>();
        return true;
    }
    if (value.is_string()) {
        if (!info) return Fail("expected an integer (no value names are registered for " + registry_.NameOf(type) + ")");
        std::string name = value.get<std::string>();
        for (auto& [n, v] : info->values)
            if (n == name) {
                out = v;
                return true;
            }
        return Fail("unknown value \"" + name + "\" of " + info->name);
    }
    return Fail(info ? "expected a value name of " + info->name + " or an integer" : std::string("expected an integer"));
}

}  // namespace ff
