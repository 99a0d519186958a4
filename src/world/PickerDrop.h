#pragma once
/// One item that falls out of an enemy, a broken pot or a chest: the pickable template to clone
/// and the quantity the clone's item picker gets. Templates are never edited; whoever clones
/// one sets the clone's quantity (`EnemyManager::SpawnDrop`). The template is the Templates
/// service's.
#include <string>

namespace ff {

class Template;

struct PickerDrop {
    const Template* pickable = nullptr;
    std::string itemID;
    int quantity = 0;
};

}  // namespace ff
