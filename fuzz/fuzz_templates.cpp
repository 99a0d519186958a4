// Templates and scenes: parsed, checked by a dry build, then cloned into the scene. The first
// byte chooses a template (even) or a scene (odd).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/core/Resources.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Template.h"
#include "platform/templates/TemplateParser.h"
#include "platform/templates/Templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& w = ff::fuzz::FuzzWorld::Get();
    bool scene = data[0] & 1;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    auto json = ff::ParseJson(text, error);
    if (!json) return 0;
    ff::Templates& templates = w.engine().Service<ff::Templates>();
    if (!scene) {
        if (auto t = templates.Parse(*json, "fuzz.json")) templates.Instantiate(*t, w.scene().CreateEntity("Parent"));
    } else {
        ff::Template t;
        ff::TemplateParser parser(templates, templates.registry());
        try {
            if (parser.ParseScene(*json, "Scenes/Fuzz", "Scenes/Fuzz.json", t)) {
                ff::Templates::Options o;
                o.scene = &w.scene();
                templates.Instantiate(t, o);
            }
        } catch (const nlohmann::json::exception&) {
            // The game loads scenes through Templates::BuildScene, which catches these.
        }
    }
    w.Clear();
    return 0;
}
