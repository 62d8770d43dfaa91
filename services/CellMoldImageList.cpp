/*
 * Fills a square table of slot sprites when the component wakes as the kept instance, and hands
 * them out by index afterwards.
 */
#include "services/CellMoldImageList.h"

#include "platform/Engine.h"
#include "resources/AssetPaths.h"
#include "services/KeepFirstInstance.h"

namespace zubo {

Ref<CellMoldImageList> CellMoldImageList::instance;

GameObject& CellMoldImageList::Create(Engine& engine) {
    return MakeServiceObject<CellMoldImageList>(engine, "CellMoldImageList");
}

std::string CellMoldImageList::ImagePath(int i, int j) { return AssetPaths::SlotTile(i, j); }

void CellMoldImageList::Awake() {
    if (KeepFirstInstance(instance, *this)) LoadFromResources();
}

void CellMoldImageList::LoadFromResources() {
    // Starting again from empty rows makes a second load replace the pictures instead of appending
    // to them.
    listImage.assign(kSize, {});
    for (int i = 0; i < kSize; ++i)
        for (int j = 0; j < kSize; ++j)
            listImage[static_cast<std::size_t>(i)].push_back(engine().resources().FindSprite(ImagePath(i, j)));
}

std::shared_ptr<const Sprite> CellMoldImageList::GetImage(int i, int j) const {
    // An unfilled list has size 0, so the row test answers null before loading too.
    if (i < 0 || j < 0 || static_cast<std::size_t>(i) >= listImage.size()) return nullptr;
    const auto& row = listImage[static_cast<std::size_t>(i)];
    return static_cast<std::size_t>(j) < row.size() ? row[static_cast<std::size_t>(j)] : nullptr;
}

}  // namespace zubo
