# The source folders and what each builds on. A folder never builds on one listed after it.
ff_module(ff_core        platform/core DEPS nlohmann_json::nlohmann_json)
