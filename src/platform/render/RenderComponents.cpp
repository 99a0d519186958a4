/*
 * Binds the drawing components to template JSON. RegisterRenderComponents describes their fields
 * and enums to the registry, and the two codecs convert the values that need more than a plain
 * copy: sprites, looked up through the SpriteLibrary service, and materials, rebuilt from a shader
 * name and its properties. Values with a setter are registered as properties, so reading a
 * template runs the same code as a call at run time. Read and Write of a codec must agree on the
 * JSON shape, or a written value would not load again.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderCodecs.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"

namespace ff {

bool FieldCodec<const Sprite*>::Read(const Json& j, const Sprite*& out, FieldReader& r) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return r.Fail("expected a sprite reference \"atlasPath:frame\" or null");
    // The library is reached through the engine of the templates being built, so a reader without
    // them cannot resolve a reference. Null is handled above and needs no templates.
    if (!r.templates()) return r.Fail("sprites can only be read while building a template");
    out = r.templates()->engine().Service<SpriteLibrary>().Find(j.get<std::string>());
    return true;
}

Json FieldCodec<const Sprite*>::Write(const Sprite* v, FieldWriter&) {
    return v ? Json(v->Reference()) : Json(nullptr);
}

bool FieldCodec<Material>::Read(const Json& j, Material& out, FieldReader& r) {
    if (j.is_string()) {
        out = Material(j.get<std::string>());
        return true;
    }
    if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string())
        return r.Fail("expected a shader name or {\"shader\": name, property: value...}");
    // The material is built first because the shader decides which properties exist. With an
    // unknown shader m falls back to the default one, which has none, so {"shader": "X",
    // "_FlashAmount": 0.5} fails at the property check below.
    Material m(j["shader"].get<std::string>());
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "shader") continue;
        auto scope = r.At(it.key());
        if (!m.HasProperty(it.key())) return r.Fail("the shader " + m.shader() + " has no such property");
        if (it.value().is_number()) {
            m.SetFloat(it.key(), it.value().get<float>());
        } else {
            Color c;
            if (!FieldCodec<Color>::Read(it.value(), c, r)) return false;
            m.SetColor(it.key(), c);
        }
    }
    // Assigned only once every property has been read, so a failure above leaves out untouched.
    out = m;
    return true;
}

Json FieldCodec<Material>::Write(const Material& v, FieldWriter& w) {
    // Shaders without flash have no properties to save, so the short string form loses nothing.
    if (!v.hasFlash()) return v.shader();
    Json j = Json::object();
    j["shader"] = v.shader();
    j["_FlashAmount"] = v.flashAmount();
    j["_FlashColor"] = FieldCodec<Color>::Write(v.flashColor(), w);
    // GetFloat gives the stored number, where outline() would reduce it to a yes or no.
    j["_Outline"] = v.GetFloat("_Outline");
    j["_OutlineColor"] = FieldCodec<Color>::Write(v.outlineColor(), w);
    return j;
}

namespace {

template <class T>
TypeBuilder<T>& SortingFields(TypeBuilder<T>& b) {
    // The name goes through its setter, which also resolves the layer index; writing the string
    // alone would leave the old index in use.
    return b.Property("sortingLayerName", &T::sortingLayerName,
                      [](T& d, const std::string& name) { d.SetSortingLayerName(name); })
        .Property("sortingOrder", &T::sortingOrder, &T::SetSortingOrder);
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& reg) {
    reg.Enum<TextAnchor>("TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft).Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight).Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter).Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft).Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    reg.Enum<Camera::Clear>("CameraClearFlags")
        .Value("SolidColor", Camera::Clear::SolidColor)
        .Value("Nothing", Camera::Clear::Nothing);

    {
        // The builder is a named variable because SortingFields takes it by non-const reference.
        auto b = reg.Add<SpriteRenderer>("SpriteRenderer");
        b.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY)
            .Property("material", [](const SpriteRenderer& s) { return s.material(); },
                      [](SpriteRenderer& s, Material m) { s.SetMaterial(std::move(m)); });
        SortingFields(b);
    }
    {
        auto b = reg.Add<SortingGroup>("SortingGroup");
        SortingFields(b);
    }
    {
        auto b = reg.Add<TilemapRenderer>("TilemapRenderer");
        b.Field("color", &TilemapRenderer::color);
        SortingFields(b);
    }
    {
        auto b = reg.Add<WorldText>("WorldText");
        b.Field("text", &WorldText::text)
            .Field("fontSize", &WorldText::fontSize)
            .Field("color", &WorldText::color)
            .Field("outline", &WorldText::outline)
            .Field("outlineColor", &WorldText::outlineColor)
            .Field("wrapWidth", &WorldText::wrapWidth)
            .Field("anchor", &WorldText::anchor);
        SortingFields(b);
    }
    reg.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("viewportRect", &Camera::viewportRect)
        .Property("cullingMask", [](const Camera& c) { return int(c.cullingMask); },
                  [](Camera& c, int mask) { c.cullingMask = LayerMask(mask); });
    reg.Add<Animator>("Animator")
        .Property("controller", [](const Animator& a) { return a.controllerPath(); },
                  [](Animator& a, const std::string& path) { a.SetController(std::string_view(path)); })
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace ff
