#include "platform/audio/AudioClipRef.h"

#include "platform/audio/ClipLibrary.h"

namespace ff {

std::shared_ptr<const AudioClip> AudioClipRef::Get(ClipLibrary& library) const {
    if (!resolved_) {
        clip_ = library.Get(path_);
        resolved_ = true;
    }
    return clip_;
}

}  // namespace ff
