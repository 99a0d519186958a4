# The source folders and what each builds on. A folder never builds on one listed after it.
# A folder without sources yet is an empty interface library, so the list can run ahead of the code.
ff_module(ff_core        platform/core        DEPS nlohmann_json::nlohmann_json)
ff_module(ff_templates   platform/templates   DEPS ff_core)
ff_module(ff_tilemap     platform/tilemap     DEPS ff_templates PkgConfig::TINYXML2)
ff_module(ff_physics     platform/physics     DEPS ff_tilemap box2d::box2d)
ff_module(ff_render      platform/render      DEPS ff_tilemap PkgConfig::SDL2)
ff_module(ff_input       platform/input       DEPS ff_templates PkgConfig::SDL2)
ff_module(ff_audio       platform/audio       DEPS ff_templates PkgConfig::SDL2)
ff_module(ff_ui          platform/ui          DEPS ff_render ff_input)
ff_module(ff_persistence platform/persistence DEPS ff_core PkgConfig::SQLITE3 PkgConfig::SODIUM)
ff_module(ff_foundation  foundation           DEPS ff_persistence ff_ui ff_audio)
