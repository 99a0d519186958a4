/*
 * Reads clips and controllers from JSON when first asked for and answers later requests from maps
 * keyed by path. Clip splits a reference, has LoadClipFile read the whole file, then looks the
 * reference up again; Controller resolves the clips of its states through Clip. Failures are
 * stored too, as false or null entries. Clip loading skips bad parts and keeps the rest, while a
 * bad parameter, default or transition rejects the whole controller.
 */
#include "platform/render/AnimationLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace ff {

namespace {

// Splits at the last colon: "Animations/Hero:walk" gives "Animations/Hero" and "walk". Without a
// colon the whole text is the file and the name is empty. The views point into the caller's text
// and must not outlive it.
std::pair<std::string_view, std::string_view> SplitReference(std::string_view ref) {
    size_t colon = ref.rfind(':');
    if (colon == std::string_view::npos) return {ref, {}};
    return {ref.substr(0, colon), ref.substr(colon + 1)};
}

}  // namespace

// Reads a file at most once; a repeated call returns the stored result without touching the
// resources.
bool AnimationLibrary::LoadClipFile(const std::string& path) {
    if (auto it = clipFiles_.find(path); it != clipFiles_.end()) return it->second;
    // Recorded as failed before reading, so the early returns below leave the failure behind. The
    // reference stays valid because map entries do not move.
    bool& ok = clipFiles_[path];
    ok = false;
    const auto* json = engine_.resources().LoadJson(path);  // logs a missing or malformed file
    std::string file = engine_.resources().FilePath(path, ".json");
    if (!json) return false;
    if (!json->is_object() || !json->contains("clips") || !(*json)["clips"].is_object()) {
        Log::Error("animation file " + file + ": expected an object with \"clips\"");
        return false;
    }
    std::string atlas = json->contains("atlas") && (*json)["atlas"].is_string() ? (*json)["atlas"].get<std::string>() : "";
    SpriteLibrary& sprites = engine_.Service<SpriteLibrary>();
    for (auto& [name, c] : (*json)["clips"].items()) {
        auto clip = std::make_unique<AnimationClip>();
        clip->name = name;
        if (!c.is_object() || !c.contains("frames") || !c["frames"].is_array()) {
            Log::Error("animation file " + file + ": clip \"" + name + "\" needs a \"frames\" list; skipped");
            continue;
        }
        for (auto& f : c["frames"]) {
            if (!f.is_string()) {
                Log::Error("animation file " + file + ": clip \"" + name + "\" has a frame that is not a name");
                continue;
            }
            std::string frame = f.get<std::string>();
            // A frame with a colon is a full reference, and so is any frame when the file names no
            // atlas; the others are looked up within the atlas.
            const Sprite* s = frame.find(':') != std::string::npos || atlas.empty() ? sprites.Find(frame)
                                                                                     : sprites.Find(atlas, frame);
            // A skipped sprite moves the later ones down: if the second of three is missing, the
            // third becomes frame 1. Event frame numbers count the frames that were kept.
            if (s) clip->frames.push_back(s);  // a missing sprite is logged by the library
        }
        if (c.contains("fps")) {
            if (c["fps"].is_number() && c["fps"].get<float>() > 0)
                clip->fps = c["fps"].get<float>();
            else
                Log::Error("animation file " + file + ": clip \"" + name + "\" has a bad \"fps\"; using 12");
        }
        if (c.contains("loop") && c["loop"].is_boolean()) clip->loop = c["loop"].get<bool>();
        if (c.contains("events") && c["events"].is_array()) {
            for (auto& e : c["events"]) {
                if (e.is_object() && e.contains("frame") && e["frame"].is_number_integer() && e.contains("name") &&
                    e["name"].is_string())
                    clip->events.push_back({e["frame"].get<int>(), e["name"].get<std::string>()});
                else
                    Log::Error("animation file " + file + ": clip \"" + name +
                               "\" has an event without \"frame\" and \"name\"");
            }
        }
        // Same form as the references Clip receives, so its lookup needs no splitting.
        clips_[path + ":" + name] = std::move(clip);
    }
    // Skipped clips or frames do not make the file fail; false is kept for files without a usable
    // "clips" object.
    ok = true;
    return true;
}

// Tries the cache, then the file, then the cache again. The pointer stays owned by the library.
const AnimationClip* AnimationLibrary::Clip(std::string_view reference) {
    // A null entry counts as found, which is how a reference that failed before is answered.
    if (auto it = clips_.find(reference); it != clips_.end()) return it->second.get();
    auto [file, name] = SplitReference(reference);
    std::string path(file);
    // The file was tried before, so this name cannot appear by loading it again. A missing clip is
    // reported here only if the file loaded, since a failed file has logged its own fault.
    if (clipFiles_.count(path)) {
        if (clipFiles_[path]) Log::Error("animation clip \"" + std::string(name) + "\" is not in " + path);
        clips_[std::string(reference)] = nullptr;  // asked again: answered from the cache, silently
        return nullptr;
    }
    LoadClipFile(path);
    if (auto it = clips_.find(reference); it != clips_.end()) return it->second.get();
    if (clipFiles_[path]) Log::Error("animation clip \"" + std::string(name) + "\" is not in " + path);
    clips_[std::string(reference)] = nullptr;
    return nullptr;
}

// Replaces and destroys a controller already kept under the path, so pointers to the old one end
// here. Once added, it is what Controller returns for that path, without reading a file.
const AnimatorController* AnimationLibrary::AddController(std::string_view path, AnimatorController controller) {
    auto c = std::make_unique<AnimatorController>(std::move(controller));
    c->path = path;
    auto& slot = controllers_[std::string(path)];
    slot = std::move(c);
    return slot.get();
}

const AnimatorController* AnimationLibrary::Controller(std::string_view path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second.get();
    std::string key(path);
    // The empty slot is made first, so each failing return below leaves a null that the next call
    // finds at once. The Clip calls further down change other maps and leave this reference valid.
    auto& slot = controllers_[key];
    const auto* json = engine_.resources().LoadJson(key);
    std::string file = engine_.resources().FilePath(key, ".json");
    if (!json) return nullptr;
    auto bad = [&](const std::string& why) -> const AnimatorController* {
        Log::Error("animator controller " + file + ": " + why);
        return nullptr;
    };
    if (!json->is_object() || !json->contains("states") || !(*json)["states"].is_object() ||
        (*json)["states"].empty())
        return bad("expected an object with a non-empty \"states\" object");

    // Filled as a local and stored only when complete, so a rejected controller is never visible
    // in the map.
    AnimatorController c;
    c.path = key;
    if (json->contains("parameters")) {
        const auto& params = (*json)["parameters"];
        if (!params.is_object()) return bad("\"parameters\" must be an object of name: type");
        for (auto& [name, p] : params.items()) {
            // A parameter is either a type string or an object with "type" and an optional boolean
            // "default". In other forms the type stays empty and the check below rejects the
            // controller.
            AnimatorController::Parameter param{name};
            std::string type;
            if (p.is_string()) {
                type = p.get<std::string>();
            } else if (p.is_object() && p.contains("type") && p["type"].is_string()) {
                type = p["type"].get<std::string>();
                if (p.contains("default") && p["default"].is_boolean()) param.defaultValue = p["default"].get<bool>();
            }
            if (type == "trigger") param.type = AnimatorController::ParamType::Trigger;
            else if (type == "bool") param.type = AnimatorController::ParamType::Bool;
            else return bad("parameter \"" + name + "\" must be \"trigger\" or \"bool\"");
            c.parameters.push_back(param);
        }
    }
    // States and parameters are read before the default and the transitions, which refer to them
    // by name and are stored as indices.
    for (auto& [name, s] : (*json)["states"].items()) {
        AnimatorController::State st{name};
        if (s.is_object() && s.contains("clip")) {
            if (!s["clip"].is_string()) return bad("state \"" + name + "\": \"clip\" must be a clip reference");
            st.clip = Clip(s["clip"].get<std::string>());  // missing clips are logged
        }
        // A state without a clip or speed is still kept, with the defaults of its type.
        if (s.is_object() && s.contains("speed") && s["speed"].is_number()) st.speed = s["speed"].get<float>();
        c.states.push_back(st);
    }
    if (json->contains("default")) {
        const auto& d = (*json)["default"];
        c.defaultState = d.is_string() ? c.StateIndex(d.get<std::string>()) : -1;
        if (c.defaultState < 0) return bad("\"default\" names no state");
    }
    if (json->contains("transitions")) {
        const auto& list = (*json)["transitions"];
        if (!list.is_array()) return bad("\"transitions\" must be a list");
        int n = 0;
        // Counted from 1, so messages name the first entry as transition 1.
        for (auto& t : list) {
            ++n;
            std::string where = "transition " + std::to_string(n) + ": ";
            if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") || !t["to"].is_string())
                return bad(where + "needs \"from\" and \"to\" state names");
            AnimatorController::Transition tr;
            std::string from = t["from"].get<std::string>();
            // A source of -1 means any state, but a failed lookup is negative as well; the check
            // below compares the text again to tell them apart.
            tr.from = (from == "any" || from == "*") ? -1 : c.StateIndex(from);
            tr.to = c.StateIndex(t["to"].get<std::string>());
            if ((tr.from < 0 && from != "any" && from != "*") || tr.to < 0) return bad(where + "names an unknown state");
            if (t.contains("trigger")) {
                // A wrong JSON type and an unknown name both end as a negative index, tested
                // before it is used to read the parameter's type.
                tr.trigger = t["trigger"].is_string() ? c.ParameterIndex(t["trigger"].get<std::string>()) : -1;
                if (tr.trigger < 0 || c.parameters[size_t(tr.trigger)].type != AnimatorController::ParamType::Trigger)
                    return bad(where + "\"trigger\" names no trigger parameter");
            }
            if (t.contains("bool")) {
                tr.boolParam = t["bool"].is_string() ? c.ParameterIndex(t["bool"].get<std::string>()) : -1;
                if (tr.boolParam < 0 || c.parameters[size_t(tr.boolParam)].type != AnimatorController::ParamType::Bool)
                    return bad(where + "\"bool\" names no bool parameter");
                // Without "value" the transition waits for true; a value that is not a boolean
                // counts as false.
                tr.boolValue = !t.contains("value") || (t["value"].is_boolean() && t["value"].get<bool>());
            }
            if (t.contains("exit")) tr.onExit = t["exit"].is_boolean() && t["exit"].get<bool>();
            // With no condition at all, the Animator would find the transition holding on its
            // first check and leave the state at once.
            if (tr.trigger < 0 && tr.boolParam < 0 && !tr.onExit)
                return bad(where + "has no condition (\"trigger\", \"bool\" or \"exit\")");
            c.transitions.push_back(tr);
        }
    }
    slot = std::make_unique<AnimatorController>(std::move(c));
    return slot.get();
}

}  // namespace ff
