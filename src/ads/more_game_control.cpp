/*
 * Runs a sliding panel of game icons in which the icon slot, the button number and the entry in
 * the loader's `moreGames1` share one index. Icons are pushed in by the XMLLoader through
 * `LoadSmallSpr`, while a button press reads back from that loader's list in `ShowMoreGame`.
 * Paging hangs on `isRightGroupVisible`: each page method checks it, then clicks, flips it,
 * changes the indicator and moves `content` between `startPos` and `endPos`.
 */
#include "ads/more_game_control.h"

#include "ads/xml_loader.h"
#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/ads/feed_address.h"
#include "platform/data/config_check.h"
#include "platform/device/url_opener.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"

namespace sudsy {
namespace {

constexpr float kPageMoveSeconds = 0.7f;

} // namespace

void MoreGameControl::describe(TypeInfo<MoreGameControl>& t) {
    t.field("xmlldr", &MoreGameControl::xmlldr)
        .field("content", &MoreGameControl::content)
        .field("startPos", &MoreGameControl::startPos)
        .field("endPos", &MoreGameControl::endPos)
        .field("dot", &MoreGameControl::dot)
        .field("dotSprs", &MoreGameControl::dotSprs)
        .doc("Indicator for the left page, for the right page.")
        .field("myScrollBar", &MoreGameControl::myScrollBar)
        .field("smallImgs", &MoreGameControl::smallImgs)
        .field("loadObjs", &MoreGameControl::loadObjs)
        .field("bigImgs", &MoreGameControl::bigImgs)
        .field("isRightGroupVisible", &MoreGameControl::isRightGroupVisible, false)
        .doc("The right page is showing.")
        .method("ShowMoreGame", &MoreGameControl::ShowMoreGame)
        .doc("Opens game n's link; nothing when there is no such game.")
        .method("ShowRightGroup", &MoreGameControl::ShowRightGroup)
        .method("ShowLeftGroup", &MoreGameControl::ShowLeftGroup)
        .method("InitMyScrollBar", &MoreGameControl::InitMyScrollBar)
        .about("The two-page more-games panel: icon slots filled as the icons arrive, buttons that open a game's link, "
               "and a strip that slides between the left and the right page (with a page indicator).");
}

void MoreGameControl::validate(const MoreGameControl& c, ConfigCheck& check) {
    // An empty `loadObjs` passes here. Otherwise its length must equal that of `smallImgs`, since
    // `LoadSmallSpr` uses one id to index both lists.
    if (!c.loadObjs.empty()) {
        check.SameLength("loadObjs", c.loadObjs.size(), "smallImgs", c.smallImgs.size());
    }
    // The highest page handed to `ShowDot` is 1, so `dotSprs` needs at least two sprites, but only
    // when there is a `dot` to put them on.
    if (c.dot) {
        check.Index("dotSprs", "page", 1, {}, c.dotSprs.size());
    }
}

void MoreGameControl::Start() {
    if (dot.get()) {
        ShowDot(0);
    }
}

void MoreGameControl::ShowDot(std::size_t page) {
    if (GameObject* indicator = dot.get()) {
        ExtensionMethods::SetSprite(indicator,
                                    ConfigAt(dotSprs, static_cast<long long>(page), "MoreGameControl.dotSprs", "page"),
                                    100.0f, true);
    }
}

void MoreGameControl::ClickSound() {
    if (SettingsManager* settings = SettingsManager::Instance.get()) {
        settings->BtnClickSnd();
    }
}

void MoreGameControl::LoadSmallSpr(int id, std::shared_ptr<Sprite> spr) {
    // The sign is tested before the cast: as a `std::size_t`, -1 would become a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= smallImgs.size()) {
        return;
    }
    const auto slot = static_cast<std::size_t>(id);
    if (Image* image = smallImgs[slot].get()) {
        image->sprite = std::move(spr);
    }
    // This does not depend on the image above: a slot whose image reference is empty still loses
    // its placeholder.
    if (GameObject* placeholder = ConfigAt(loadObjs, id, "MoreGameControl.smallImgs", "slot", "loadObjs").get()) {
        placeholder->SetActive(false);
    }
}

void MoreGameControl::ShowMoreGame(int n) {
    const XMLLoader* loader = xmlldr.get();
    // The loader's list is empty until a feed has been read, so a button pressed before that does
    // nothing.
    if (loader == nullptr || n < 0 || static_cast<std::size_t>(n) >= loader->moreGames1.size()) {
        return;
    }
    // The link is the feed's inner markup as it stood, so spaces or line breaks around the address
    // are removed before it is opened.
    UrlOpener::Open(TrimWhiteSpace(loader->moreGames1[static_cast<std::size_t>(n)].link));
}

void MoreGameControl::ShowRightGroup() {
    // Pressing the button of the page already showing stops here; otherwise it would click again
    // and start the same move from `startPos` once more.
    if (isRightGroupVisible) {
        return;
    }
    ClickSound();
    // Set before the move is started, so the flag names the page the strip is heading for.
    isRightGroupVisible = true;
    ShowDot(1);
    ExtensionMethods::moveTo(content.get(), startPos.get(), endPos.get(), kPageMoveSeconds);
}

void MoreGameControl::ShowLeftGroup() {
    if (!isRightGroupVisible) {
        return;
    }
    ClickSound();
    isRightGroupVisible = false;
    ShowDot(0);
    ExtensionMethods::moveTo(content.get(), endPos.get(), startPos.get(), kPageMoveSeconds);
}

void MoreGameControl::InitMyScrollBar() {
    if (Scrollbar* bar = myScrollBar.get()) {
        bar->SetValue(0.0f);
    }
}

} // namespace sudsy
