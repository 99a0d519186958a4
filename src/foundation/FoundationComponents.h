#pragma once
/// Makes the foundation's components known to the template registry by name, so scenes and
/// templates can hold them: the data-table managers, the language manager and LanguageText.
namespace ff {

class ComponentRegistry;

void RegisterFoundationComponents(ComponentRegistry& registry);

}  // namespace ff
