#pragma once

#include <string_view>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// The slots of groups 0 to 9 that grouped drags fill, under the names scene data gives them. Components that place
// pieces by group hold these beside their own fields.
struct SlotGroups {
    static constexpr int kGroups = 10;

    std::vector<Ref<GameObject>> group0EndObjs;
    std::vector<Ref<GameObject>> group1EndObjs;
    std::vector<Ref<GameObject>> group2EndObjs;
    std::vector<Ref<GameObject>> group3EndObjs;
    std::vector<Ref<GameObject>> group4EndObjs;
    std::vector<Ref<GameObject>> group5EndObjs;
    std::vector<Ref<GameObject>> group6EndObjs;
    std::vector<Ref<GameObject>> group7EndObjs;
    std::vector<Ref<GameObject>> group8EndObjs;
    std::vector<Ref<GameObject>> group9EndObjs;

    // Group g's slots; a group outside 0 to 9 stops the running step, naming `owner`.
    std::vector<Ref<GameObject>>& SlotsOf(int g, std::string_view owner);
    const std::vector<Ref<GameObject>>& SlotsOf(int g, std::string_view owner) const;

    // Registers the ten fields on a component that holds them.
    template <class T> static void DescribeGroups(TypeInfo<T>& t) {
        t.field("group0EndObjs", &T::group0EndObjs)
            .field("group1EndObjs", &T::group1EndObjs)
            .field("group2EndObjs", &T::group2EndObjs)
            .field("group3EndObjs", &T::group3EndObjs)
            .field("group4EndObjs", &T::group4EndObjs)
            .field("group5EndObjs", &T::group5EndObjs)
            .field("group6EndObjs", &T::group6EndObjs)
            .field("group7EndObjs", &T::group7EndObjs)
            .field("group8EndObjs", &T::group8EndObjs)
            .field("group9EndObjs", &T::group9EndObjs);
    }
};

} // namespace sudsy
