/*
 * Builds and runs a button that promotes another game. Build assembles the card, a picture that
 * starts hidden, a stand-by glyph and the loader. LoadData checks an entry from the remote
 * settings, and only an accepted one sets the package id and starts the loader, first from the
 * cache and then from the network. ShowGame depends on that id: while it is empty, a press does
 * nothing.
 */
#include "screens/ButtonMoreGames.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "screens/PanelServices.h"
#include "screens/WWWImage.h"
#include "services/NetWorkState.h"
#include "services/ShareLinks.h"

#include <algorithm>
#include <cctype>

namespace zubo {

namespace {

constexpr std::size_t kMaxPackageId = 200;
constexpr std::size_t kMaxUrl = 2048;
// The picture sits inside the card's rounded edge.
constexpr float kPictureInset = 7.0f;
constexpr Color kFaceTint{0.72f, 0.66f, 0.6f, 1.0f};

// Accepts 1 to 200 letters, digits, underscores and dots. The id later becomes part of a store
// address and an event name, so separators and spaces must not get through.
bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPackageId) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto byte = static_cast<unsigned char>(c);
        return std::isalnum(byte) != 0 || c == '_' || c == '.';
    });
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// An http(s) address of printable characters, no spaces.
bool IsPictureUrl(std::string_view url) {
    if (url.size() > kMaxUrl) return false;
    const bool scheme = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    // Without "://" find returns npos, and adding 3 wraps round to 2. The result is then unused,
    // because `scheme` is false and ends the return expression before the index is read.
    const std::size_t hostAt = url.find("://") + 3;
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    });
    return scheme && printable && url.size() > hostAt && url[hostAt] != '/';
}

// What the log shows of an entry that came from outside: short and printable.
std::string Shown(std::string_view entry) {
    constexpr std::size_t kMost = 120;
    std::string out;
    // Works on bytes, so one accented UTF-8 letter shows as several question marks.
    for (const char c : entry.substr(0, kMost)) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    if (entry.size() > kMost) out += "...";
    return out;
}

// Parts take no raycasts, so they do not catch the press meant for the card they lie on.
GameObject& Part(Engine& engine, GameObject& parent, const char* name, Vec2 size) {
    GameObject& object = engine.CreateObject(name, &parent);
    UIRect& rect = object.AddComponent<UIRect>();
    rect.size = size;
    rect.raycastTarget = false;
    return object;
}

}  // namespace

ButtonMoreGames& ButtonMoreGames::Build(GameObject& parent, const std::string& name, Vec2 size, Vec2 position) {
    Engine& engine = parent.engine();
    GameObject& object = engine.CreateObject(name, &parent);
    UIRect& rect = object.AddComponent<UIRect>();
    rect.size = size;
    rect.SetAnchoredPosition(position);
    Image& card = object.AddComponent<Image>();
    card.SetSprite(engine.resources().FindSprite(PanelPictures::kInset));
    card.SetType(Image::Type::Sliced);
    ButtonMoreGames& self = object.AddComponent<ButtonMoreGames>();
    Button& button = object.AddComponent<Button>();
    // The listener holds a Ref and checks it at each press, so it does not rely on the component
    // still being there.
    const Ref<ButtonMoreGames> ref(self);
    button.AddListener("ShowGame", [ref] {
        if (ButtonMoreGames* b = ref.get()) b->ShowGame();
    });

    // The inset counts on both sides: a card 200 wide leaves a picture 186 wide.
    GameObject& pictureObject = Part(engine, object, "Picture", size - Vec2{2 * kPictureInset, 2 * kPictureInset});
    RawImage& picture = pictureObject.AddComponent<RawImage>();
    // Nothing to show until a picture comes.
    picture.SetEnabled(false);
    self.picture = &picture;
    // What the button shows while it has no picture.
    const float faceSide = std::min(size.x, size.y) * 0.5f;
    GameObject& face = Part(engine, object, "Face", {faceSide, faceSide});
    Image& glyph = face.AddComponent<Image>();
    glyph.SetSprite(engine.resources().FindSprite(PanelPictures::kIconPlay));
    glyph.SetColor(kFaceTint);
    WWWImage& loader = pictureObject.AddComponent<WWWImage>();
    loader.face = &face;
    self.image = &loader;
    return self;
}

void ButtonMoreGames::LoadData(const std::string& data, int index) {
    // The last '&' separates the two halves, because the picture's address may contain others:
    // "...?a=1&b=2&com.x.y" keeps "?a=1&b=2" in the address.
    const std::size_t split = data.rfind('&');
    if (split == std::string::npos) {
        engine().log().Log("More games entry without a package id, ignored: " + Shown(data));
        return;
    }
    const std::string url = data.substr(0, split);
    const std::string package = data.substr(split + 1);
    if (!IsPackageId(package)) {
        engine().log().Log("More games entry with a malformed package id, ignored: " + Shown(data));
        return;
    }
    if (!IsPictureUrl(url)) {
        engine().log().Log("More games entry whose picture is not an http(s) address, ignored: " + Shown(data));
        return;
    }
    // Set only after both checks, so a rejected entry leaves the earlier id and picture in place.
    appID = package;
    WWWImage* loader = image.get();
    if (loader == nullptr) return;
    loader->url = url;
    // The cache comes first, so a stored picture can show without waiting for the network, and
    // offline it is the only source.
    loader->LoadFromResources(index);
    if (NetWorkState::IsOnline()) loader->LoadUrl(index);
}

void ButtonMoreGames::ShowCached(int index) {
    // Leaves appID alone, so a cached picture by itself does not make the button open anything.
    if (WWWImage* loader = image.get()) loader->LoadFromResources(index);
}

void ButtonMoreGames::ShowGame() {
    if (appID.empty()) return;
    PanelServices::Click();
    // The store's web page: a desktop has no handler for the store app's own addresses.
    engine().OpenUrl(ShareLinks::StorePage(appID));
    std::string event = "button_moregame_" + appID;
    // An id of com.foo.bar is logged as button_moregame_com_foo_bar.
    std::replace(event.begin(), event.end(), '.', '_');
    PanelServices::Event(engine(), event);
}

}  // namespace zubo
