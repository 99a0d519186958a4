#pragma once
/// How drawing values read from template JSON: a sprite is its reference "atlasPath:frame" (null
/// for none; a missing sprite is logged by the library and reads as none, so one lost picture does
/// not lose the template), a material its shader name or {"shader": name, "_FlashAmount": 0.5, ...}.
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/templates/FieldCodec.h"

namespace ff {

template <>
struct FieldCodec<const Sprite*> {
    static bool Read(const Json& j, const Sprite*& out, FieldReader& r);
    static Json Write(const Sprite* v, FieldWriter& w);
};

template <>
struct FieldCodec<Material> {
    static bool Read(const Json& j, Material& out, FieldReader& r);
    static Json Write(const Material& v, FieldWriter& w);
};

}  // namespace ff
