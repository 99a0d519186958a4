#pragma once
/// Every component kind the game's templates and scenes name, and the world's tile kinds, made
/// known to one engine. This folder sits on top of every other one, so it is the one place that
/// knows them all; the app, whole-game tests and benchmarks call it.

namespace ff {

class Engine;

void RegisterGameComponents(Engine& engine);

}  // namespace ff
