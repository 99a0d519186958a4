/*
 * Builds a sprite's text reference; an unnamed sprite gives the bare atlas path.
 */
#include "platform/render/Sprite.h"

#include "platform/render/SpriteAtlas.h"

namespace ff {

std::string Sprite::Reference() const {
    if (!atlas) return name;
    return name.empty() ? atlas->path() : atlas->path() + ":" + name;
}

}  // namespace ff
