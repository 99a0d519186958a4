#pragma once
/// Registers the menus' components (menu, pages, settings widgets, title, end-of-run screen).
namespace ff {
class ComponentRegistry;
void RegisterMenusComponents(ComponentRegistry& registry);
/// The end-of-run screen takes the run's end over (`RunEnd::show`).
void WireMenusHooks();
}  // namespace ff
