// Behaviour-tree XML: parsed against the game's registered tasks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/behavior/BehaviorTreeParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& w = ff::fuzz::FuzzWorld::Get();
    // The parser is made anew for each input, while the task registry is shared. Parse gets a view
    // of the raw bytes, which has no terminating zero.
    ff::BehaviorTreeParser parser("Behaviors/Fuzz.xml", w.engine().Service<ff::BehaviorTaskRegistry>());
    (void)parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
