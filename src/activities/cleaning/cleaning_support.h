#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace sudsy {

class CanvasGroup;
class GameObject;

// What the cleaning and placement components share: the progress bar, opacity sums, the checked indexing of
// configured arrays and the group names of drag items.
namespace cleaning {

inline constexpr float kToolDone = 0.98f;
inline constexpr float kBarEmpty = 0.01f;

// The configured array `field` of `component` has no entry `index`: the running step stops here, and the
// engine's log line names the component, the field and the index.
[[noreturn]] void ThrowShort(const char* component, const char* field, std::size_t size, long index);

template <class T>
typename std::vector<T>::reference At(std::vector<T>& list, long index, const char* component, const char* field) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        ThrowShort(component, field, list.size(), index);
    }
    return list[static_cast<std::size_t>(index)];
}

template <class T>
typename std::vector<T>::const_reference At(const std::vector<T>& list, long index, const char* component,
                                            const char* field) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        ThrowShort(component, field, list.size(), index);
    }
    return list[static_cast<std::size_t>(index)];
}

// The entry, or a default-constructed one when the optional array is empty or too short.
template <class T> T Optional(const std::vector<T>& list, long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return T{};
    }
    return list[static_cast<std::size_t>(index)];
}

// The bar's local scale becomes (progress, 1, 1).
void SetBar(GameObject* bar, float progress);
void Show(GameObject* obj, bool on);
// 1 − mean opacity (fading out), or the mean opacity (fading in); 0 for no pieces.
float OpacityProgress(const std::vector<Ref<GameObject>>& pieces, bool fadeIn);
// Opacity += delta, kept within 0..1; nothing for a missing piece or one without a canvas group. Returns the
// change made.
float AddAlpha(GameObject* piece, float delta);

// One piece as a rub pass sees it: its canvas group (nullptr without one) and its distance from a point (z ignored).
struct PieceAt {
    CanvasGroup* group;
    float distance;
};
PieceAt Look(GameObject* piece, glm::vec2 from);
// Opacity += delta on the group, kept within 0..1; returns the change made.
float AddAlpha(CanvasGroup* group, float delta);

// The children of `parent` in order (none for a missing parent).
std::vector<Ref<GameObject>> Children(GameObject* parent);
// The finish buttons of a tool's LevelFinished: next, the finish sound, the house ad if set, more games.
void ShowFinish(GameObject* nextBtn, GameObject* moreBtn, GameObject* hAd);
// Drag items get a canvas group and lose their drag until the activity begins; counterparts hide if asked.
void PrepareItems(const std::vector<Ref<GameObject>>& items, const std::vector<Ref<GameObject>>& counterparts,
                  bool hideCounterparts);
// The applicator visits the active paste pieces in order, growing each to full size in `seconds`, then moving
// on to the next active one in `seconds`; inactive pieces are passed over.
Routine GrowPastes(GameObject* applicator, const std::vector<Ref<GameObject>>& pastes, float seconds);

// Group sizes from decimal texts (the first `count` entries; all of them for a negative count).
std::vector<int> GroupSizes(const std::vector<std::string>& separator, long count, const char* component);
// Items are grouped by target in order: each is named "DragObjects-<group>-<index>", each target "<index>".
void NameGroups(std::vector<Ref<GameObject>>& items, std::vector<Ref<GameObject>>& targets,
                const std::vector<int>& sizes, const char* component);
// The group number and index read back from an item's name; false when the name is not of that form.
bool ReadGroupName(const std::string& name, int& group, int& index);

} // namespace cleaning
} // namespace sudsy
