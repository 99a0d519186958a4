/*
 * Each frame destroys the holder's inactive children and counts the active ones; at 0 the holder
 * goes too.
 */
#include "platform/character/ObjectPoolDrain.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ff {

void ObjectPoolDrain::Update() {
    Entity* holder = entity();
    int out = 0;
    for (int i = 0; i < holder->ChildCount(); ++i) {
        Entity* clone = holder->Child(i);
        // Neither counted nor destroyed a second time.
        if (clone->IsDestroying()) continue;
        if (clone->activeSelf())
            ++out;
        else
            scene()->Destroy(clone);
    }
    if (out == 0) scene()->Destroy(holder);
}

}  // namespace ff
