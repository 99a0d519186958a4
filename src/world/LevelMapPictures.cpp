/*
 * Caches level-map pictures by path, loading each on its first request.
 */
#include "world/LevelMapPictures.h"

#include "platform/core/Log.h"

namespace ff {

std::shared_ptr<const LevelMapPicture> LevelMapPictures::Get(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    std::string file = engine_.resources().FilePath(path, ".png");
    std::string error;
    auto picture = LevelMapPicture::LoadPng(file, path, error);
    if (!picture) Log::Error("level map " + file + " cannot be read: " + error);
    // A failed load is stored as null too, so later calls neither read the file nor log again. Add
    // can still replace that entry.
    pictures_[path] = picture;
    return picture;
}

void LevelMapPictures::Add(std::shared_ptr<const LevelMapPicture> picture) {
    if (picture) pictures_[picture->name()] = std::move(picture);
}

}  // namespace ff
