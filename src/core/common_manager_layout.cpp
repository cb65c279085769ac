// CommonManager: sprite sizing, clones with their object records, and the props panel's button column.
#include <cmath>
#include <string>

#include "behaviours/obj_manager.h"
#include "core/common_manager.h"
#include "core/log_once.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/util/random.h"

namespace sudsy {
namespace {

// Room the props panel keeps for its own frame above and below the column.
constexpr float kPanelMargin = 77.0f;
// The smallest gap between buttons the fit pass accepts.
constexpr float kMinGap = 3.0f;
// SetSpriteG fits the picture to this width.
constexpr float kFittedWidth = 130.0f;

RectTransform* RectOf(GameObject* obj) {
    return obj ? obj->GetComponent<RectTransform>() : nullptr;
}

// The image and the rectangle it sizes; nullptr (reported once) when the object or its image is missing.
Image* ImageOf(GameObject* obj, const char* operation) {
    Image* image = obj ? obj->GetComponent<Image>() : nullptr;
    if (!image) {
        LogErrorOnce(std::string("CommonManager.") + operation + ": " +
                     (obj ? "'" + obj->Path() + "' has no Image" : std::string("no object")));
    }
    return image;
}

// A clone of templateObj at a world position with no rotation, under parent (keeping that position), with the
// template's local scale and the template's active flag.
GameObject* CloneUnder(GameObject* templateObj, glm::vec3 position, GameObject* parent) {
    if (!templateObj) {
        LogErrorOnce("CommonManager.CreateSceneObject: no template");
        return nullptr;
    }
    GameObject* clone = Instantiate(*templateObj, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    clone->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, true);
    // Written after SetParent: keeping the world pose under a scaled parent can rewrite the local
    // scale, and this puts the template's value back.
    clone->GetTransform().SetLocalScale(templateObj->GetTransform().LocalScale());
    return clone;
}

// Shrinking keeps the aspect, so a rectangle needs a width of at least one unit and some height.
bool CanShrink(const CommonManager::UiRect& rect) {
    return rect.Width() >= 1.0f && rect.Height() > 0.0f;
}

CommonManager::UiRect Measure(const RectTransform& rect) {
    return {rect.RectMin(), rect.Size()};
}

// The column's parts, checked once per operation: panel3, resize and every button with a rectangle.
struct Column {
    RectTransform* panel = nullptr;
    GameObject* container = nullptr;
    std::vector<RectTransform*> buttons;
};

// Stops at the first missing part, so after false the column may be half filled and must not be
// used.
bool GatherColumn(Column& column, const char* operation) {
    const auto fail = [operation](const std::string& why) {
        LogErrorOnce(std::string("CommonManager.") + operation + ": " + why);
        return false;
    };
    column.panel = RectOf(CommonManager::panel3.get());
    column.container = CommonManager::resize.get();
    if (!column.panel) {
        return fail("panel3 Not Set");
    }
    if (!column.container) {
        return fail("resize Not Set");
    }
    if (CommonManager::Btns.empty()) {
        return fail("Btns Not Set");
    }
    // pos has one rectangle per button and MeasureColumn indexes it unchecked, so a fifth button
    // has to be turned away here.
    if (CommonManager::Btns.size() > CommonManager::pos.size()) {
        return fail("more than " + std::to_string(CommonManager::pos.size()) + " buttons in Btns");
    }
    column.buttons.clear();
    for (const Ref<GameObject>& button : CommonManager::Btns) {
        RectTransform* rect = RectOf(button.get());
        if (!rect) {
            return fail("a button of Btns is missing or has no RectTransform");
        }
        column.buttons.push_back(rect);
    }
    return true;
}

float AvailableHeight(const Column& column) {
    return column.panel->Size().y - kPanelMargin;
}

// The buttons' rectangles into pos and the sum of their heights into btnHeight.
void MeasureColumn(const Column& column) {
    float total = 0.0f;
    for (std::size_t i = 0; i < column.buttons.size(); ++i) {
        CommonManager::pos[i] = Measure(*column.buttons[i]);
        total += CommonManager::pos[i].Height();
    }
    CommonManager::btnHeight = total;
}

} // namespace

// checkHeight writes pos, btnHeight and btnSpace, and setPosition reads the last two; a
// setPosition call on its own stacks with whatever values stand there.
Ref<GameObject> CommonManager::panel3;
Ref<GameObject> CommonManager::resize;
std::vector<Ref<GameObject>> CommonManager::Btns;
std::array<CommonManager::UiRect, 4> CommonManager::pos{};
float CommonManager::btnHeight = 0.0f;
float CommonManager::btnSpace = 0.0f;
float CommonManager::parentStartY = 0.0f;

GameObject* CommonManager::SetSprite(GameObject* obj, std::shared_ptr<Sprite> spr, float ratio) {
    Image* image = ImageOf(obj, "SetSprite");
    if (!image) {
        return obj;
    }
    if (!spr) {
        // No sprite, no bounds: the image is cleared and its rectangle kept.
        image->sprite = nullptr;
        return obj;
    }
    // Sized before the move below, which leaves spr empty.
    image->GetRectTransform().SetSize(spr->BoundsSize() * ratio);
    image->sprite = std::move(spr);
    return obj;
}

// A 200 by 150 sprite ends up 130 by 97, since 130 * 150 / 200 is 97.5. A sprite without width or
// height is still assigned, but the rectangle keeps its size.
GameObject* CommonManager::SetSpriteG(GameObject* obj, std::shared_ptr<Sprite> spr, GameObject*, GameObject*,
                                      const std::vector<Ref<GameObject>>&) {
    Image* image = ImageOf(obj, "SetSpriteG");
    if (!image) {
        return obj;
    }
    // Read before spr is moved into the image. A null sprite gives zero bounds, so it clears the
    // image and then leaves through the check below.
    const glm::vec2 bounds = spr ? spr->BoundsSize() : glm::vec2(0.0f);
    image->sprite = std::move(spr);
    if (bounds.x <= 0.0f || bounds.y <= 0.0f) {
        // No aspect to keep: the rectangle stays as it is.
        return obj;
    }
    // 130 * h / w rather than 130 / (w / h): one rounding fewer, so exact heights are not floored a unit down.
    image->GetRectTransform().SetSize({kFittedWidth, std::floor(kFittedWidth * bounds.y / bounds.x)});
    return obj;
}

// The new size comes from rect, not from obj's present size, so a caller has to pass a fresh
// measurement to shrink further. A rect of 100 by 50 gives a width of 99 and a height of 49, from
// 49.5 rounded down.
GameObject* CommonManager::resizeButtons(GameObject* obj, const UiRect& rect) {
    RectTransform* target = RectOf(obj);
    if (!target) {
        LogErrorOnce("CommonManager.resizeButtons: no object or no RectTransform");
        return obj;
    }
    if (!CanShrink(rect)) {
        return obj;
    }
    const float width = rect.Width() - 1.0f;
    target->SetSize({width, std::floor(width * rect.Height() / rect.Width())});
    return obj;
}

// Alternates measuring and shrinking until the column fits. Take two buttons of 100 by 100 in a
// panel 277 high: 200 is available, and the heights may sum to at most 191. Widths of 99 down to
// 96 still give sums of 198 down to 192; at 95 the sum is 190 and btnSpace is 10 / 3, about 3.33.
void CommonManager::checkHeight() {
    Column column;
    if (!GatherColumn(column, "checkHeight")) {
        return;
    }
    const float n = static_cast<float>(column.buttons.size());
    const float available = AvailableHeight(column);
    while (true) {
        // Measured anew on each pass because resizeButtons shrinks from pos. Both exits come
        // before any further resize, so btnHeight and btnSpace match the final sizes when
        // setPosition uses them.
        MeasureColumn(column);
        btnSpace = (available - btnHeight) / (n + 1.0f);
        // There are n + 1 gaps around n buttons, so this asks for a btnSpace of at least 3.
        if (btnHeight <= available - (kMinGap * n + kMinGap)) {
            break;
        }
        bool shrunk = false;
        for (std::size_t i = 0; i < column.buttons.size(); ++i) {
            // Buttons at their limit are passed over while the others go on shrinking. Each pass
            // that shrinks takes a unit off some width, so the loop comes to an end.
            if (CanShrink(pos[i])) {
                resizeButtons(&column.buttons[i]->GetGameObject(), pos[i]);
                shrunk = true;
            }
        }
        if (!shrunk) {
            LogErrorOnce(
                "CommonManager.checkHeight: panel3 is too short for the buttons; they are stacked as they are");
            break;
        }
    }
    setPosition();
}

// Works from the top down, treating a button's position as its centre: each centre lies half the
// button above, one gap and half its own height lower. Two buttons 95 high with a gap of 3.33 get
// centres at -47.5 and about -145.8.
void CommonManager::setPosition() {
    Column column;
    if (!GatherColumn(column, "setPosition")) {
        return;
    }
    const std::vector<RectTransform*>& buttons = column.buttons;
    float previousHeight = buttons[0]->Size().y;
    buttons[0]->GetTransform().SetLocalPosition({0.0f, -previousHeight / 2.0f, 0.0f});
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        const float height = buttons[i]->Size().y;
        // The button above has already been placed, so this reads its new position; another order
        // would stack on old ones.
        const float y = buttons[i - 1]->AnchoredPosition().y;
        buttons[i]->GetTransform().SetLocalPosition(
            {0.0f, y - (previousHeight / 2.0f + btnSpace + height / 2.0f), 0.0f});
        previousHeight = height;
    }
    const float n = static_cast<float>(buttons.size());
    const float available = AvailableHeight(column);
    // With btnSpace from checkHeight, the halved remainder is exactly one gap: (200 - (190 +
    // 3.33)) / 2 is about 3.33, and the container goes that far below parentStartY. Starting from
    // parentStartY rather than the present position keeps repeated calls from drifting.
    column.container->GetTransform().SetLocalPosition(
        {0.0f, parentStartY - (available - (btnHeight + btnSpace * (n - 1.0f))) / 2.0f, 0.0f});
}

GameObject* CommonManager::CreateSceneObject(GameObject* templateObj, glm::vec3 position, GameObject* parent, float) {
    GameObject* clone = CloneUnder(templateObj, position, parent);
    if (clone) {
        clone->SetActive(true);
    }
    return clone;
}

GameObject* CommonManager::CreateSceneObject(GameObject* templateObj, std::shared_ptr<Sprite> spr, glm::vec3 position,
                                             GameObject* parent, float ratio) {
    GameObject* clone = CloneUnder(templateObj, position, parent);
    if (clone) {
        clone->SetActive(true);
        SetSprite(clone, std::move(spr), ratio);
    }
    return clone;
}

GameObject* CommonManager::CreateSceneObject(GameObject* templateObj, std::shared_ptr<Sprite> spr, glm::vec3 position,
                                             GameObject* parent, int itemID, float ratio, int groupID) {
    GameObject* clone = CloneUnder(templateObj, position, parent);
    if (!clone) {
        return nullptr;
    }
    if (ObjManager* record = clone->GetComponent<ObjManager>()) {
        record->myID = itemID;
        record->myGroup = groupID;
    } else {
        // The clone is still named, activated and returned without the record.
        LogErrorOnce("CommonManager.CreateSceneObject: template '" + templateObj->Path() + "' has no ObjManager");
    }
    clone->SetName(std::to_string(itemID));
    // Activated only now, so the clone wakes and starts with its identity in place.
    clone->SetActive(true);
    SetSprite(clone, std::move(spr), ratio);
    return clone;
}

// Takes the largest value as often as it fits, then the next, so values must ascend. Values 1, 5,
// 10 and a total of 27 give 10, 10, 5, 1, 1. An amount below the smallest value is left out:
// values 5 and 10 turn 12 into a single 10. A total of 0 or less gives an empty list.
std::vector<GameObject*> CommonManager::GenerateMoney(int totalValue, GameObject* templateObj,
                                                      const std::vector<std::shared_ptr<Sprite>>& sprites,
                                                      const std::vector<int>& values, GameObject* parent,
                                                      float spriteRatio) {
    std::vector<GameObject*> money;
    if (!templateObj || !parent) {
        LogErrorOnce("CommonManager.GenerateMoney: template or parent Not Set");
        return money;
    }
    int remaining = totalValue;
    for (int i = static_cast<int>(values.size()) - 1; i >= 0 && remaining > 0; --i) {
        const int value = values[static_cast<std::size_t>(i)];
        if (value <= 0) {
            // Would never use up the amount.
            LogErrorOnce("CommonManager.GenerateMoney: denomination " + std::to_string(value) + " skipped");
            continue;
        }
        while (value <= remaining) {
            const glm::vec3 offset(static_cast<float>(Random::Range(-1, 1)), static_cast<float>(Random::Range(-1, 1)),
                                   0.0f);
            // The sprite is looked up by the value's index, and at() throws std::out_of_range when
            // a denomination in use has no sprite.
            money.push_back(CreateSceneObject(templateObj, sprites.at(static_cast<std::size_t>(i)),
                                              parent->GetTransform().Position() + offset, parent, value, spriteRatio,
                                              i));
            remaining -= value;
        }
    }
    return money;
}

Animator* CommonManager::EyeControl(Animator* animator, const std::string& name) {
    if (!animator) {
        LogErrorOnce("CommonManager.EyeControl: no animator");
        return animator;
    }
    // Play is called only on a change of state, so repeated calls with the same name leave the
    // running animation alone.
    if (!animator->IsInState(name)) {
        animator->Play(name);
    }
    return animator;
}

// Draws without putting back: left holds the numbers not yet used, so none comes twice. With maxN
// 3 and a first k of 1, array[0] becomes 1 and left becomes 0, 2. The array is never resized,
// entries from maxN on keep their values, and a maxN of 0 or less changes nothing.
std::vector<int>& CommonManager::GenerateRandArray1(std::vector<int>& array, int maxN) {
    std::vector<int> left;
    for (int i = 0; i < maxN; ++i) {
        left.push_back(i);
    }
    for (std::size_t i = 0; !left.empty(); ++i) {
        const auto k = static_cast<std::size_t>(Random::Range(0, static_cast<int>(left.size())));
        array.at(i) = left[k];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return array;
}

} // namespace sudsy
