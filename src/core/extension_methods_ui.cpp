// Canvas groups, images and rectangles of ExtensionMethods.
#include "core/extension_methods.h"
#include "core/extension_methods_support.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

using extension_detail::Live;
using extension_detail::Need;

namespace {

// Finds the CanvasGroup of obj or adds one, so the scene need not prepare it. Null comes back when
// Live turns obj down, which is why callers test the result.
CanvasGroup* GroupOrNew(const char* member, GameObject* obj) {
    if (!Live(member, obj)) {
        return nullptr;
    }
    if (auto* group = obj->GetComponent<CanvasGroup>()) {
        return group;
    }
    return obj->AddComponent<CanvasGroup>();
}

// Shared by both VisibleObj overloads. Hiding works through the group (alpha 0, no interaction, no
// raycasts) and leaves the object active. ignoreParentGroups follows mode only when
// setIgnoreParents is true; otherwise it keeps its value.
void SetVisible(GameObject* obj, bool mode, bool setIgnoreParents) {
    if (CanvasGroup* group = GroupOrNew("VisibleObj", obj)) {
        group->alpha = mode ? 1.0f : 0.0f;
        group->interactable = mode;
        group->blocksRaycasts = mode;
        if (setIgnoreParents) {
            group->ignoreParentGroups = mode;
        }
    }
}

} // namespace

// Switches input only: alpha stays as it was, so a disabled object can still be seen.
void ExtensionMethods::EnableDrag(GameObject* obj, bool mode) {
    if (CanvasGroup* group = GroupOrNew("EnableDrag", obj)) {
        group->interactable = mode;
        group->blocksRaycasts = mode;
    }
}

void ExtensionMethods::EnableDrag(const std::vector<Ref<GameObject>>& obj, bool mode) {
    for (const auto& entry : obj) {
        // Empty entries are skipped here and never reach the Live check in GroupOrNew.
        if (GameObject* object = entry.get()) {
            EnableDrag(object, mode);
        }
    }
}

void ExtensionMethods::VisibleObj(GameObject* obj, bool mode) {
    SetVisible(obj, mode, true);
}

// Passes false for setIgnoreParents where the single-object overload passes true, so a list keeps
// its ignoreParentGroups flags.
void ExtensionMethods::VisibleObj(const std::vector<Ref<GameObject>>& obj, bool mode) {
    for (const auto& entry : obj) {
        if (GameObject* object = entry.get()) {
            SetVisible(object, mode, false);
        }
    }
}

// Uses Need rather than GroupOrNew. When that yields no group the result is 0, which a caller
// can't tell from a fully transparent group.
float ExtensionMethods::getAlpha(GameObject* obj) {
    const CanvasGroup* group = Need<CanvasGroup>("getAlpha", obj, "CanvasGroup");
    return group ? group->alpha : 0.0f;
}

// The result is a sum, not an average: three groups at 0.5 give 1.5, and an empty list gives 0.
float ExtensionMethods::getAlpha(const std::vector<Ref<GameObject>>& obj) {
    float sum = 0.0f;
    for (const auto& entry : obj) {
        if (GameObject* object = entry.get()) {
            sum += getAlpha(object);
        }
    }
    return sum;
}

void ExtensionMethods::setAlpha(GameObject* obj, float alpha) {
    if (CanvasGroup* group = Need<CanvasGroup>("setAlpha", obj, "CanvasGroup")) {
        group->alpha = alpha;
    }
}

void ExtensionMethods::setAlpha(const std::vector<Ref<GameObject>>& obj, float alpha) {
    for (const auto& entry : obj) {
        if (GameObject* object = entry.get()) {
            setAlpha(object, alpha);
        }
    }
}

void ExtensionMethods::SetRenderAlpha(GameObject* obj, float value) {
    if (Image* image = Need<Image>("SetRenderAlpha", obj, "Image")) {
        // A running cross-fade would overwrite it.
        image->CrossFadeAlpha(value, 0.0f, true);
    }
}

// The rect's size becomes the sprite's bounds times ratio: bounds of 2 x 1 with ratio 50 give 100
// x 50. Without an Image nothing changes, not even the active state. obj is returned either way,
// so calls can be chained.
GameObject* ExtensionMethods::SetSprite(GameObject* obj, const std::shared_ptr<Sprite>& spr, float ratio,
                                        bool visible) {
    Image* image = Need<Image>("SetSprite", obj, "Image");
    if (!image) {
        return obj;
    }
    image->sprite = spr;
    // A null sprite clears the image but keeps the rect's last size.
    if (spr) {
        image->GetRectTransform().SetSize(spr->BoundsSize() * ratio);
    }
    obj->SetActive(visible);
    return obj;
}

const std::vector<Ref<GameObject>>& ExtensionMethods::SetSprite(const std::vector<Ref<GameObject>>& obj,
                                                                const std::shared_ptr<Sprite>& spr, float ratio,
                                                                bool visible) {
    for (const auto& entry : obj) {
        if (GameObject* object = entry.get()) {
            SetSprite(object, spr, ratio, visible);
        }
    }
    return obj;
}

GameObject* ExtensionMethods::ChangSprite(GameObject* obj, const std::shared_ptr<Sprite>& spr) {
    Image* image = Need<Image>("ChangSprite", obj, "Image");
    if (!image) {
        return obj;
    }
    // Passing the current active flag back in means a sprite change neither shows nor hides the
    // object. The Image check has to come first, as obj is dereferenced here.
    return SetSprite(obj, spr, 100.0f, obj->ActiveSelf());
}

std::shared_ptr<Sprite> ExtensionMethods::GetSprite(GameObject* obj) {
    const Image* image = Need<Image>("GetSprite", obj, "Image");
    return image ? image->sprite : nullptr;
}

void ExtensionMethods::SetColor(GameObject* obj, Color targetColor) {
    if (Image* image = Need<Image>("SetColor", obj, "Image")) {
        image->color = targetColor;
    }
}

// White is the fallback without an Image, so it does not prove that one exists.
Color ExtensionMethods::GetColor(GameObject* obj) {
    const Image* image = Need<Image>("GetColor", obj, "Image");
    return image ? image->color : Color::White();
}

void ExtensionMethods::FillValue(GameObject* obj, float fillValue) {
    if (Image* image = Need<Image>("FillValue", obj, "Image")) {
        image->fillAmount = fillValue;
    }
}

// Goes through FillValue, so Need is given that name and not "SetFill".
void ExtensionMethods::SetFill(GameObject* obj, float fillValue) {
    FillValue(obj, fillValue);
}

float ExtensionMethods::GetFill(GameObject* obj) {
    const Image* image = Need<Image>("GetFill", obj, "Image");
    return image ? image->fillAmount : 0.0f;
}

} // namespace sudsy
