// Hierarchy and index arrays of ExtensionMethods.
#include <stdexcept>
#include <string>

#include "core/extension_methods.h"
#include "core/extension_methods_support.h"
#include "platform/util/random.h"

namespace sudsy {

using extension_detail::Live;

namespace {

// Draws `pool` empty without replacement into ary[0 .. pool size - 1], with std::vector::at's index check.
void DrawInto(std::vector<int>& ary, std::vector<int> pool) {
    // The count is taken before the loop because the pool shrinks with each draw. Testing i
    // against pool.size() would stop halfway: with four values, i and the size are both 2 after
    // two draws.
    const std::size_t count = pool.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())));
        const int value = pool[k];
        // Removing the drawn slot keeps the same entry from being drawn twice. Equal values in the
        // pool are separate entries and each is drawn once.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
        ary.at(i) = value;
    }
}

// Copies the direct children to the front of the array in child order. The array is not resized,
// and entries past the last child keep their old contents.
void CopyChildren(const char* member, GameObject* group, std::vector<Ref<GameObject>>& into) {
    if (!Live(member, group)) {
        return;
    }
    const auto& children = group->GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The check runs per child, so the array is already partly overwritten when it throws:
        // five children and three entries fill 0 to 2, then throw at i = 3.
        if (i >= into.size()) {
            throw std::out_of_range(std::string("ExtensionMethods.") + member + ": '" + group->Path() + "' has " +
                                    std::to_string(children.size()) + " children, the array only " +
                                    std::to_string(into.size()) + " entries");
        }
        into[i] = &children[i]->GetGameObject();
    }
}

} // namespace

// A missing object also gives 0, so the result alone does not tell it from one without children.
int ExtensionMethods::Length(GameObject* obj) {
    return Live("Length", obj) ? obj->GetTransform().ChildCount() : 0;
}

void ExtensionMethods::getObjectsFromGroup(std::vector<Ref<GameObject>>& obj, GameObject* objGroup) {
    CopyChildren("getObjectsFromGroup", objGroup, obj);
}

void ExtensionMethods::getObjectsFromGroup(GameObject* obj, std::vector<Ref<GameObject>>& objArr) {
    CopyChildren("getObjectsFromGroup", obj, objArr);
}

void ExtensionMethods::Active(const std::vector<Ref<GameObject>>& obj, bool mode) {
    for (const auto& entry : obj) {
        if (GameObject* object = entry.get()) {
            object->SetActive(mode);
        }
    }
}

// Writes 0 to maxN - 1 in random order, with maxN 0 standing for the array's size. For five
// entries and maxN 3, the first three receive 0, 1 and 2 shuffled and the last two stay as they
// were. A maxN above the size throws once the array is full.
std::vector<int>& ExtensionMethods::GenerateRandArray(std::vector<int>& ary, int maxN) {
    if (maxN == 0) {
        maxN = static_cast<int>(ary.size());
    }
    if (maxN <= 0) {
        return ary;
    }
    std::vector<int> pool(static_cast<std::size_t>(maxN));
    for (int i = 0; i < maxN; ++i) {
        pool[static_cast<std::size_t>(i)] = i;
    }
    DrawInto(ary, std::move(pool));
    return ary;
}

std::vector<int>& ExtensionMethods::ShuffleArray(std::vector<int>& ary) {
    // The pool parameter is a copy, so overwriting ary does not disturb values still to be drawn.
    DrawInto(ary, ary);
    return ary;
}

// Linear and not clamped: 5 in 0 to 10 gives 0.5, and 15 gives 1.5. The two limits must differ.
float ExtensionMethods::SetRange(GameObject*, float Value, float orgStartLimit, float orgEndLimit) {
    return (Value - orgStartLimit) / (orgEndLimit - orgStartLimit);
}

float ExtensionMethods::SetRange(GameObject*, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
                                 float newEndLimit) {
    // Moving 5 from 0..10 to 100..200 gives 5 * 100 = 500 here, then 500 / 10 + 100 = 150.
    const float scaled = (Value - orgStartLimit) * (newEndLimit - newStartLimit);
    return scaled / (orgEndLimit - orgStartLimit) + newStartLimit;
}

} // namespace sudsy
