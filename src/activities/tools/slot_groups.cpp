/*
 * Turns a group number into one of ten separately named vectors, through a table of member
 * pointers that both SlotsOf overloads end up using.
 */
#include "activities/tools/slot_groups.h"
#include "platform/reflect/type_registry.h"

#include <array>
#include <stdexcept>
#include <string>

namespace sudsy {
namespace {

using Slots = std::vector<Ref<GameObject>>;
// The position in the table is the group number, so the order matters: SlotsOf(3, ...) reads entry
// 3, group3EndObjs.
constexpr std::array<Slots SlotGroups::*, SlotGroups::kGroups> kGroupFields = {
    &SlotGroups::group0EndObjs, &SlotGroups::group1EndObjs, &SlotGroups::group2EndObjs, &SlotGroups::group3EndObjs,
    &SlotGroups::group4EndObjs, &SlotGroups::group5EndObjs, &SlotGroups::group6EndObjs, &SlotGroups::group7EndObjs,
    &SlotGroups::group8EndObjs, &SlotGroups::group9EndObjs};

} // namespace

Slots& SlotGroups::SlotsOf(int g, std::string_view owner) {
    // The range check and lookup stay in the const overload; casting const away is valid because
    // this object is not const.
    return const_cast<Slots&>(std::as_const(*this).SlotsOf(g, owner));
}

const Slots& SlotGroups::SlotsOf(int g, std::string_view owner) const {
    if (g < 0 || g >= kGroups) {
        throw std::out_of_range(std::string(owner) + ": there is no group " + std::to_string(g) + " (groups 0 to 9)");
    }
    return this->*kGroupFields[static_cast<std::size_t>(g)];
}

} // namespace sudsy
