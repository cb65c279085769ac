/*
 * Helpers shared by the cleaning and placement components, most of them written to accept missing
 * scene objects so that optional parts can simply be left unset. Set-up runs in a fixed order:
 * GroupSizes turns configured texts into numbers, NameGroups writes each item's group and index
 * into its name, and ReadGroupName later gets both back from that name. The name is thus the link
 * between an item and its target. Bad configuration raises an exception that names the component
 * and field. The opacity helpers return the change really made, so a caller can sum progress
 * without reading the pieces again.
 */
#include "activities/cleaning/cleaning_support.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace sudsy::cleaning {

// Both overloads of At end here, so their messages look alike, for example
// "DragAndDropManager.DragHit has 0 entries, no index 0". Control never returns to the caller.
void ThrowShort(const char* component, const char* field, std::size_t size, long index) {
    throw std::out_of_range(std::string(component) + "." + field + " has " + std::to_string(size) +
                            " entries, no index " + std::to_string(index));
}

void SetBar(GameObject* bar, float progress) {
    if (bar) {
        bar->GetTransform().SetLocalScale({progress, 1.0f, 1.0f});
    }
}

void Show(GameObject* obj, bool on) {
    if (obj) {
        obj->SetActive(on);
    }
}

float OpacityProgress(const std::vector<Ref<GameObject>>& pieces, bool fadeIn) {
    if (pieces.empty()) {
        return 0.0f;
    }
    // A missing entry still counts in the divisor. Four pieces whose opacities sum to 1 give a
    // mean of 0.25, which is 0.25 progress when fading in and 0.75 when fading out.
    const float mean = ExtensionMethods::getAlpha(pieces) / static_cast<float>(pieces.size());
    return fadeIn ? mean : 1.0f - mean;
}

float AddAlpha(GameObject* piece, float delta) {
    return piece ? AddAlpha(piece->GetComponent<CanvasGroup>(), delta) : 0.0f;
}

float AddAlpha(CanvasGroup* group, float delta) {
    if (!group) {
        return 0.0f;
    }
    const float before = group->alpha;
    group->alpha = std::clamp(before + delta, 0.0f, 1.0f);
    // The clamp can cut the step short, so the difference is returned rather than delta: 0.95 plus
    // 0.1 stops at 1 and returns 0.05. A piece already at its limit returns 0.
    return group->alpha - before;
}

// A missing piece comes back with distance 0, which looks like the closest hit there is, so test
// group before trusting distance.
PieceAt Look(GameObject* piece, glm::vec2 from) {
    if (!piece) {
        return {nullptr, 0.0f};
    }
    return {piece->GetComponent<CanvasGroup>(), glm::length(glm::vec2(piece->GetTransform().Position()) - from)};
}

std::vector<Ref<GameObject>> Children(GameObject* parent) {
    std::vector<Ref<GameObject>> children;
    if (parent) {
        for (Transform* child : parent->GetTransform().Children()) {
            children.emplace_back(&child->GetGameObject());
        }
    }
    return children;
}

void ShowFinish(GameObject* nextBtn, GameObject* moreBtn, GameObject* hAd) {
    Show(nextBtn, true);
    if (SettingsManager* sounds = SettingsManager::Instance.get()) {
        sounds->LevelFinishSnd();
    }
    Show(hAd, true);
    Show(moreBtn, true);
}

void PrepareItems(const std::vector<Ref<GameObject>>& items, const std::vector<Ref<GameObject>>& counterparts,
                  bool hideCounterparts) {
    for (const auto& item : items) {
        // Adding a group only where none exists lets this run again on the same items without
        // stacking components.
        if (item && !item->GetComponent<CanvasGroup>()) {
            item->AddComponent<CanvasGroup>();
        }
        ExtensionMethods::EnableDrag(item.get(), false);
    }
    if (hideCounterparts) {
        ExtensionMethods::Active(counterparts, false);
    }
}

Routine GrowPastes(GameObject* applicator, const std::vector<Ref<GameObject>>& pastes, float seconds) {
    if (applicator && !pastes.empty()) {
        applicator->SetActive(true);
        ExtensionMethods::SetPosition(applicator, pastes.front().get());
    }
    for (std::size_t i = 0; i < pastes.size(); ++i) {
        GameObject* piece = pastes[i].get();
        if (!piece || !piece->ActiveSelf()) {
            continue;
        }
        ExtensionMethods::scaleTo(piece, 1.0f, 1.0f, 1.0f, seconds);
        // The wait lasts as long as the scaling, so the applicator does not leave before the piece
        // has had its time to grow. Three active pieces at 0.5 seconds take 2.5 seconds: three
        // growths and two moves.
        co_await WaitForSeconds{seconds};
        GameObject* next = i + 1 < pastes.size() ? pastes[i + 1].get() : nullptr;
        if (next && next->ActiveSelf()) {
            ExtensionMethods::moveTo(applicator, applicator, next, seconds);
            co_await WaitForSeconds{seconds};
        }
    }
}

std::vector<int> GroupSizes(const std::vector<std::string>& separator, long count, const char* component) {
    const std::size_t n = count < 0 ? separator.size() : static_cast<std::size_t>(count);
    std::vector<int> sizes;
    sizes.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& text = At(separator, static_cast<long>(k), component, "ItemSeparator");
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Checking the end pointer as well as the error rejects texts that merely begin with a
        // number, such as "3a". Empty text and leading spaces fail too, because from_chars skips
        // no white space.
        if (error != std::errc() || end != text.data() + text.size()) {
            throw std::invalid_argument(std::string(component) + ".ItemSeparator[" + std::to_string(k) + "] \"" + text +
                                        "\" is not a whole number");
        }
        sizes.push_back(value);
    }
    return sizes;
}

void NameGroups(std::vector<Ref<GameObject>>& items, std::vector<Ref<GameObject>>& targets,
                const std::vector<int>& sizes, const char* component) {
    auto sizeOf = [&](int g) {
        if (g < 0 || static_cast<std::size_t>(g) >= sizes.size()) {
            ThrowShort(component, "ItemSeparator", sizes.size(), g);
        }
        return sizes[static_cast<std::size_t>(g)];
    };
    int group = 0;
    int before = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (group >= 1) {
            // Sums the sizes of the groups before the current one. The range stays valid because
            // group only rises after sizeOf has accepted it, so it can't pass sizes.size().
            before = std::accumulate(sizes.begin(), sizes.begin() + group, 0);
        }
        // With sizes 2 and 3, items 0 and 1 stay in group 0; item 2 reaches 0 + 2 and opens group
        // 1, becoming "DragObjects-1-2"; items 3 and 4 stay below 2 + 3 and join it.
        if (static_cast<int>(i) >= before + sizeOf(group)) {
            ++group;
        }
        if (items[i]) {
            items[i]->SetName("DragObjects-" + std::to_string(group) + "-" + std::to_string(i));
        }
    }
    for (std::size_t k = 0; k < targets.size(); ++k) {
        if (targets[k]) {
            targets[k]->SetName(std::to_string(k));
        }
    }
}

bool ReadGroupName(const std::string& name, int& group, int& index) {
    const auto first = name.find('-');
    const auto second = first == std::string::npos ? first : name.find('-', first + 1);
    if (second == std::string::npos) {
        return false;
    }
    const char* g = name.data() + first + 1;
    const char* i = name.data() + second + 1;
    const char* end = name.data() + name.size();
    const auto [gEnd, gError] = std::from_chars(g, name.data() + second, group);
    const auto [iEnd, iError] = std::from_chars(i, end, index);
    // Each number must fill its whole part of the name. "DragObjects-1-2" gives group 1 and index
    // 2, while "DragObjects-1-2x" is refused. On false, group or index may already have been
    // overwritten.
    return gError == std::errc() && iError == std::errc() && gEnd == name.data() + second && iEnd == end;
}

} // namespace sudsy::cleaning
