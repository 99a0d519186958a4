#pragma once
/// Joins the game's folders where one calls into a later one (the health component's drops, the
/// behaviour trees it stops and its speech lines; the player's room lines and the signposts'
/// speech bubbles; the shop's prices on its wares): the class-wide hooks those folders leave are set here, the
/// one place that sees them all. Hooks of systems still to come stay unset, and their callers
/// skip the step.

namespace ff {

void WireGameHooks();

}  // namespace ff
