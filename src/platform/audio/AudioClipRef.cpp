/*
 * Resolves a sound path to a clip on first use, and reads such a path from template data.
 */
#include "platform/audio/AudioClipRef.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/templates/Templates.h"

namespace ff {

std::shared_ptr<const AudioClip> AudioClipRef::Get(ClipLibrary& library) const {
    if (!resolved_) {
        clip_ = library.Get(path_);
        // Set even when the library returned null, so a missing sound is looked up once per
        // reference.
        resolved_ = true;
    }
    return clip_;
}

bool FieldCodec<AudioClipRef>::Read(const Json& j, AudioClipRef& out, FieldReader& r) {
    if (j.is_null()) {
        out = AudioClipRef();
        return true;
    }
    if (!j.is_string()) return r.Fail("expected the resource path of a sound, such as \"Audio/Click\"");
    out = AudioClipRef(j.get<std::string>());
    // Called only to fill the cache; a clip that cannot be loaded does not fail the field.
    if (Templates* templates = r.templates()) out.Get(templates->engine().Service<ClipLibrary>());
    return true;
}

}  // namespace ff
