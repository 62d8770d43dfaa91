// Build step: draws every picture and synthesizes every sound once, into the archive the game
// loads at start-up; with --icons, the page's icons as PNG files instead.
#include "platform/FileSystem.h"
#include "platform/PngCodec.h"
#include "resources/AppIconPainter.h"
#include "resources/AssetArchive.h"
#include "resources/BakedAssets.h"
#include "resources/PictureBank.h"
#include "resources/SoundBank.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Pass the same FileSystem whose write failed, since the message is read from that object. The
// returned 1 becomes the process's exit code.
int Fail(const zubo::FileSystem& files) {
    std::fprintf(stderr, "zubo_bake_assets: %s\n", files.lastError().c_str());
    return 1;
}

// Draws each icon at its own size instead of scaling one picture. The first failed write ends the
// loop, and icons written before it stay in the folder.
int WriteIcons(const std::string& folder) {
    struct Icon {
        const char* name;
        int size;
        bool maskable;
    };
    const Icon icons[] = {{"icon-180.png", 180, false},
                          {"icon-192.png", 192, false},
                          {"icon-512.png", 512, false},
                          {"icon-maskable-512.png", 512, true}};
    const zubo::FileSystem files("", "");
    for (const Icon& icon : icons) {
        const zubo::Texture picture = zubo::AppIconPainter::Icon(icon.size, icon.maskable);
        if (!files.WriteBytes(zubo::FileSystem::Join(folder, icon.name), zubo::PngCodec::Encode(picture, true)))
            return Fail(files);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the argument count, because this form has three arguments and would otherwise
    // end in the usage text.
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return WriteIcons(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zubo_bake_assets OUT\n       zubo_bake_assets --icons FOLDER\n");
        // 2 tells a wrong command line from a failed write, which gives 1.
        return 2;
    }
    // Everything is drawn, synthesized and packed in memory first; the output file is written in
    // one call at the end.
    zubo::AssetArchive::Contents contents{zubo::PictureBank::Draw(), zubo::SoundBank::Synthesize()};
    const auto bytes = zubo::AssetArchive::Write(contents, zubo::BakedAssets::kStamp);
    const zubo::FileSystem files("", "");
    if (!files.WriteBytes(argv[1], bytes)) return Fail(files);
    return 0;
}
