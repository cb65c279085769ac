#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace sudsy {

class Animator;
class GameObject;
class Sprite;

// Static operations on the progress store: level strings and coins. Nothing is cached; every call reads or
// writes the preferences store.
class CommonManager {
public:
    // A copy of str whose character n is '1'. Throws std::out_of_range when n is outside the string
    // (the caller's step ends there and stores nothing).
    static std::string UpdateLevels(const std::string& str, int n);
    // Lengthens (filling with '0') or shortens the level string stored under levelName by levelCount,
    // stores it and logs "Add Level str <result>". Throws std::length_error, storing nothing, when the string
    // would get a negative length.
    static void AddLevels(const std::string& levelName, int levelCount);
    // The grade: "Grade" with its one default, 0. A stored value outside 0..3 (an older version, a hand-edited
    // store) reads as the default, with an error line that names the key.
    static int Grade();
    // A level string ("level", "levelFin") with its default. A stored string shorter than the default (one
    // character per card) reads as the default, with an error line that names the key.
    static std::string LevelString(const std::string& key, const std::string& defaultValue);

    // "CoinCount" += n or -= n; no bounds.
    static void AddCoins(int n);
    static void RemoveCoins(int n);

    // --- sprites, clones and the button column ---
    // Sizes are a UI rectangle's width and height in canvas pixels; sprite sizes are its bounds in world units.
    // A missing object, UI image or rectangle is a caller error: nothing changes (logged once per operation).

    // A UI rectangle as the column layout measures it: bottom-left corner relative to the pivot, and size.
    struct UiRect {
        glm::vec2 min{0.0f, 0.0f};
        glm::vec2 size{0.0f, 0.0f};
        float Width() const { return size.x; }
        float Height() const { return size.y; }
        friend bool operator==(const UiRect&, const UiRect&) = default;
    };

    // Column layout state, filled by the props panel when it opens and kept up to date by the fit pass.
    // panel3 bounds the column's height, resize is the container that is moved to centre it, Btns are the
    // buttons from top to bottom (at most four: pos has one rectangle per button).
    static Ref<GameObject> panel3;
    static Ref<GameObject> resize;
    static std::vector<Ref<GameObject>> Btns;
    static std::array<UiRect, 4> pos;
    static float btnHeight;
    static float btnSpace;
    static float parentStartY;

    // The image gets spr and its rectangle spr's bounds times ratio; the active flag is left alone. Without a
    // sprite (nullptr) the image is cleared and keeps its rectangle, as SetSpriteG does.
    static GameObject* SetSprite(GameObject* obj, std::shared_ptr<Sprite> spr, float ratio);
    // The image gets spr, fitted to a width of 130 with its aspect kept (height rounded down). The other
    // arguments take no part.
    static GameObject* SetSpriteG(GameObject* obj, std::shared_ptr<Sprite> spr, GameObject* panel,
                                  GameObject* container, const std::vector<Ref<GameObject>>& buttons);
    // obj's rectangle becomes one unit narrower than rect, with rect's aspect (height rounded down). A rect under
    // one unit wide or without height has nothing left to shrink: obj is left as it is.
    static GameObject* resizeButtons(GameObject* obj, const UiRect& rect);
    // Fit pass: shrinks every button one unit of width at a time until the column leaves gaps of at least 3
    // units in panel3 (its height less 77), then stacks it with setPosition. A panel too short for any shrinking
    // to help is logged once and the column is stacked as it stands, gaps below 3 (even negative) included.
    static void checkHeight();
    // Stacks the buttons downwards from the container's origin, btnSpace apart, and moves the container so that
    // one gap lies above the first button and one below the last.
    static void setPosition();

    // Clones template at the world position (no rotation), under parent keeping that world position, with the
    // template's local scale; its object record gets myID = itemID and myGroup = groupID and it is named
    // after itemID; then it is activated and given spr at ratio. nullptr when template is missing.
    static GameObject* CreateSceneObject(GameObject* templateObj, std::shared_ptr<Sprite> spr, glm::vec3 position,
                                         GameObject* parent, int itemID, float ratio, int groupID);
    // The same without the record and the renaming.
    static GameObject* CreateSceneObject(GameObject* templateObj, std::shared_ptr<Sprite> spr, glm::vec3 position,
                                         GameObject* parent, float ratio);
    // Clone, parent, scale and activate only: no sprite (ratio is not used).
    static GameObject* CreateSceneObject(GameObject* templateObj, glm::vec3 position, GameObject* parent, float ratio);
    // Breaks totalValue into denominations (values ascending, sprites by the same index), largest first: one
    // clone per coin or note near parent's position (each axis moved by -1 or 0 at random), itemID = its value,
    // groupID = its index. Returns the clones in creation order. Non-positive denominations are skipped.
    static std::vector<GameObject*> GenerateMoney(int totalValue, GameObject* templateObj,
                                                  const std::vector<std::shared_ptr<Sprite>>& sprites,
                                                  const std::vector<int>& values, GameObject* parent,
                                                  float spriteRatio);
    // Switches the animator to the named state unless its first layer already is in it.
    static Animator* EyeControl(Animator* animator, const std::string& name);
    // A random permutation of 0 .. maxN - 1 in entries 0 .. maxN - 1. Throws std::out_of_range, after filling
    // what fits, when the array has fewer than maxN entries.
    static std::vector<int>& GenerateRandArray1(std::vector<int>& array, int maxN);
};

} // namespace sudsy
