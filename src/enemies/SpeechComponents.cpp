#include "enemies/EnemiesComponents.h"

#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterSpeechComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace ff
