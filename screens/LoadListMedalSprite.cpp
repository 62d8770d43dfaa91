/*
 * The template adds the component and fills it at once, so an instance needs no further call
 * before its lists are read.
 */
#include "screens/LoadListMedalSprite.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "resources/PictureBank.h"

namespace zubo {

void LoadListMedalSprite::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        root.AddComponent<LoadListMedalSprite>().Fill(root.engine().resources());
    });
}

void LoadListMedalSprite::Fill(const Resources& resources) {
    // Emptied first so that a second Fill does not double the entries; the same index means the
    // same medal in both lists.
    listMedalEnable.clear();
    listMedalDisable.clear();
    for (int medal = 0; medal < PictureBank::kMedals; ++medal) {
        listMedalEnable.push_back(resources.FindSprite(PictureBank::MedalPath(medal, true)));
        listMedalDisable.push_back(resources.FindSprite(PictureBank::MedalPath(medal, false)));
    }
}

}  // namespace zubo
