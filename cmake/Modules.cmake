# The source folders and what each builds on. A folder never builds on one listed after it.
# A folder without sources yet is an empty interface library, so the list can run ahead of the code.
ff_module(ff_core        platform/core        DEPS nlohmann_json::nlohmann_json)
ff_module(ff_templates   platform/templates   DEPS ff_core)
ff_module(ff_tilemap     platform/tilemap     DEPS ff_templates PkgConfig::TINYXML2 ff_compression)
ff_module(ff_physics     platform/physics     DEPS ff_tilemap box2d::box2d)
ff_module(ff_render      platform/render      DEPS ff_tilemap PkgConfig::SDL2)
ff_module(ff_input       platform/input       DEPS ff_templates PkgConfig::SDL2)
ff_module(ff_audio       platform/audio       DEPS ff_templates PkgConfig::SDL2)
ff_module(ff_ui          platform/ui          DEPS ff_render ff_input)
ff_module(ff_persistence platform/persistence DEPS ff_core PkgConfig::SQLITE3 PkgConfig::SODIUM)
# Advertising: the provider interface, the no-ads and demo-card providers.
ff_module(ff_ads         platform/ads         DEPS ff_ui ff_templates)
ff_module(ff_foundation  foundation           DEPS ff_persistence ff_ui ff_audio)
ff_module(ff_character    platform/character   DEPS ff_physics ff_ui ff_audio ff_persistence)
# Behaviour trees of the enemies: our runtime for trees in the BehaviorTree.CPP v4 XML format.
ff_module(ff_behavior     platform/behavior    DEPS ff_templates PkgConfig::TINYXML2)
ff_module(ff_pathfinding  pathfinding          DEPS ff_physics ff_character)
ff_module(ff_interface    interface            DEPS ff_foundation ff_ads)
ff_module(ff_achievements achievements         DEPS ff_foundation ff_character ff_interface)
# Viewer comments flying over the play area: lanes, the overlay, scripted barrages.
ff_module(ff_bulletscreen bulletscreen         DEPS ff_foundation ff_interface)
ff_module(ff_player       player               DEPS ff_character ff_foundation ff_pathfinding ff_interface)
ff_module(ff_world        world                DEPS ff_pathfinding ff_interface ff_achievements ff_player)
ff_module(ff_combat       combat               DEPS ff_world)
ff_module(ff_inventory    inventory            DEPS ff_combat)
# The enemies: attack cycle, weapons, speech, sleeping and bodies; their behaviour-tree tasks.
ff_module(ff_enemies      enemies              DEPS ff_combat ff_behavior)
ff_module(ff_enemy_tasks  enemies/tasks        DEPS ff_enemies)
# Every component kind known to one engine: sits on top of all the game's folders.
# The menus around play: the pause menu and its pages, settings, title and end-of-run screens.
ff_module(ff_menus        menus                DEPS ff_enemy_tasks ff_inventory)
ff_module(ff_game         game                 DEPS ff_inventory ff_enemy_tasks ff_bulletscreen ff_menus)
