#pragma once
/// A clip named in data by its resource path ("Audio/Click"), or handed over in code. Components
/// hold these for their sound fields; the clip is fetched from the clip library on first use and
/// kept, so a missing sound is logged when it would first play, and costs nothing before.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/templates/FieldCodec.h"

namespace ff {

class ClipLibrary;

class AudioClipRef {
public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::string path) : path_(std::move(path)) {}
    AudioClipRef(std::shared_ptr<const AudioClip> clip)  // NOLINT: a clip is a reference to itself
        : path_(clip ? clip->name() : std::string()), clip_(std::move(clip)), resolved_(true) {}

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty() && !clip_; }

    /// The clip, fetched from `library` on the first call; null when there is none.
    std::shared_ptr<const AudioClip> Get(ClipLibrary& library) const;

    bool operator==(const AudioClipRef& o) const { return path_ == o.path_ && clip_ == o.clip_; }

private:
    std::string path_;
    mutable std::shared_ptr<const AudioClip> clip_;
    mutable bool resolved_ = false;
};

/// A resource path, or null for no clip. Read in a template, the clip is fetched at once, so a
/// broken preset is logged when the template loads and, with a device open, a tune starts
/// rendering in the background long before it is first played.
template <>
struct FieldCodec<AudioClipRef> {
    static bool Read(const Json& j, AudioClipRef& out, FieldReader& r);
    static Json Write(const AudioClipRef& v, FieldWriter&) { return v.path().empty() ? Json() : Json(v.path()); }
};

}  // namespace ff
