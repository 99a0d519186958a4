#pragma once
/// Turns the JSON of a template or scene file into its Template definition: node keys, layers,
/// component types and field names are checked here (field values when a clone is built), and a
/// node naming another "template" starts as a copy of it with the node's own keys laid over.
/// Used by the Templates service, which owns the results.
#include <string>

#include "platform/templates/FieldReader.h"
#include "platform/templates/Template.h"

namespace ff {

class Templates;
class ComponentRegistry;

class TemplateParser {
public:
    TemplateParser(Templates& templates, ComponentRegistry& registry);

    /// Fills `out` from a template file's JSON; false after logging every error found.
    bool ParseTemplate(const Json& json, const std::string& path, const std::string& file, Template& out);
    /// The same for a scene file, {"entities": [ nodes ]}.
    bool ParseScene(const Json& json, const std::string& path, const std::string& file, Template& out);

private:
    bool ParseNode(const Json& j, int depth, const std::string& defaultName, TemplateNode& out);
    bool ParseComponents(const Json& j, int depth, bool overInclude, TemplateNode& out);
    bool ParseLayer(const Json& j, int& out);

    Templates& templates_;
    ComponentRegistry& registry_;
    FieldReader r_;
};

}  // namespace ff
