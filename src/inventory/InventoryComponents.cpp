#include "inventory/InventoryComponents.h"

#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterInventoryComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace ff
