#include "enemies/tasks/LayerMaskPort.h"

#include <set>

#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Log.h"

namespace ff {

namespace {
// Every enemy of a kind builds the same tree; one line per bad name of a file is enough.
class LoggedNames {
public:
    static bool FirstTime(const std::string& key) { return seen_.insert(key).second; }

private:
    static inline std::set<std::string> seen_;
};
}  // namespace

LayerMask LayerMaskPort::Read(const BehaviorTask& task, std::string_view port) {
    const std::string text = task.GetInput<std::string>(port);
    return Parse(text, [&](std::string_view name) {
        const std::string where = task.tree().asset().file() + ":" + std::to_string(task.def().line);
        const std::string key = where + ":" + std::string(port) + ":" + std::string(name);
        if (!LoggedNames::FirstTime(key)) return;
        Log::Error(where + ": " + task.typeName() + " port \"" + std::string(port) + "\" names no layer \"" +
                   std::string(name) + "\"; skipped");
    });
}

}  // namespace ff
