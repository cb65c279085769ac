#pragma once

#include <memory>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Image;
class Scrollbar;
class Sprite;
class XMLLoader;

// The two-page more-games panel: icon slots filled as the icons arrive, buttons that open a game's link, and a
// strip that slides between the left and the right page (with a page indicator).
class MoreGameControl : public Component {
public:
    static void describe(TypeInfo<MoreGameControl>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const MoreGameControl& c, ConfigCheck& check);

    Ref<XMLLoader> xmlldr;
    Ref<GameObject> content;
    Ref<GameObject> startPos;
    Ref<GameObject> endPos;
    Ref<GameObject> dot;
    // Indicator for the left page, for the right page.
    std::vector<std::shared_ptr<Sprite>> dotSprs;
    Ref<Scrollbar> myScrollBar;
    std::vector<Ref<Image>> smallImgs;
    std::vector<Ref<GameObject>> loadObjs;
    std::vector<Ref<Image>> bigImgs;
    // The right page is showing.
    bool isRightGroupVisible = false;

    void Start() override;

    // Slot id shows the icon and loses its placeholder; ids beyond the slots are ignored.
    void LoadSmallSpr(int id, std::shared_ptr<Sprite> spr);
    // Opens game n's link; nothing when there is no such game.
    void ShowMoreGame(int n);
    void ShowRightGroup();
    void ShowLeftGroup();
    void InitMyScrollBar();

private:
    void ShowDot(std::size_t page);
    void ClickSound();
};

} // namespace sudsy
