#include <gmock/gmock.h>

#include "platform/ui/event_system.h"
#include "pointer_fixture.h"

namespace sudsy::test {
namespace {

// An item with bound drags and a picture elsewhere to put it on, tap-to-place on. The item's drag events note
// where the pointer is, as the activities read it.
class TapToPlaceGestureTest : public PointerFixture {
protected:
    TapToPlaceGestureTest() {
        item = Rect("Item", nullptr, {-600, 0}, {160, 160});
        spot = Rect("Spot", nullptr, {300, 0}, {400, 400});
        button = Rect("Button", nullptr, {0, 400}, {160, 160});
        Trigger(button, {"PointerClick"});
        auto* trigger = item->AddComponent<EventTrigger>();
        for (auto [event, name] : {std::pair{&trigger->BeginDrag, "BeginDrag"}, std::pair{&trigger->Drag, "Drag"},
                                   std::pair{&trigger->EndDrag, "EndDrag"}}) {
            event->AddListener([this, name = std::string(name)](const Value&) {
                events.push_back({name, Input::PointerPosition()});
            });
        }
        EventSystem::Current()->SetTapToPlace(true);
    }
    std::vector<std::string> Names(const std::string& only = "") const {
        std::vector<std::string> names;
        for (const auto& e : events) {
            if (only.empty() || e.name == only) {
                names.push_back(e.name);
            }
        }
        return names;
    }
    static GameObject* Picked() { return EventSystem::Current()->TapPicked(); }

    struct Noted {
        std::string name;
        glm::vec2 pointer;
    };
    GameObject* item = nullptr;
    GameObject* spot = nullptr;
    GameObject* button = nullptr;
    std::vector<Noted> events;
};

// A tap picks the item up without a drag event; a tap on the spot is one drag from where the item lies, gliding
// ever nearer, to the point of the tap, within the glide's time; a tap elsewhere while it glides is not taken.
TEST_F(TapToPlaceGestureTest, ATapOnAPlaceIsOneDragFromTheItemToThatPoint) {
    Tap(Screen(item));
    ASSERT_EQ(Picked(), item);
    EXPECT_TRUE(events.empty());

    const glm::vec2 to = Screen(spot) + glm::vec2(30.0f, -20.0f);
    Tap(to);
    Tap(Screen(button));
    w.Advance(EventSystem::kTapGlideSeconds + 0.1);

    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().name, "BeginDrag");
    EXPECT_LT(glm::distance(events.front().pointer, Screen(item)), 1.0f);
    EXPECT_EQ(events.back().name, "EndDrag");
    EXPECT_LT(glm::distance(events.back().pointer, to), 0.01f);
    EXPECT_THAT(Names("BeginDrag"), testing::SizeIs(1));
    const int frames = static_cast<int>(EventSystem::kTapGlideSeconds * 60.0f) + 2;
    EXPECT_LE(Names("Drag").size(), static_cast<std::size_t>(frames));
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_LE(glm::distance(events[i].pointer, to), glm::distance(events[i - 1].pointer, to) + 0.01f) << i;
    }
    EXPECT_THAT(journal, testing::IsEmpty()) << "the tap during the glide";
    EXPECT_EQ(Picked(), nullptr);
}

// Held after the glide, the item circles through the finger's point (a drag every frame) and follows the finger;
// let go, it drops there and stays picked up for the next place.
TEST_F(TapToPlaceGestureTest, HeldItCirclesUnderTheFingerAndStaysPickedWhenLetGo) {
    Tap(Screen(item));
    const glm::vec2 first = Screen(spot);
    Down(first);
    w.Advance(EventSystem::kTapGlideSeconds + 1.0);
    const std::size_t held = events.size();
    const float radius = EventSystem::kTapRubRadius * 720.0f / 1080.0f;
    for (std::size_t i = held - 50; i < held; ++i) {
        EXPECT_LE(glm::distance(events[i].pointer, first), 2.0f * radius + 0.01f) << i;
        EXPECT_NE(events[i].pointer, events[i - 1].pointer) << "it keeps rubbing";
    }
    const glm::vec2 second = first + glm::vec2(0.0f, 100.0f);
    Move(second);
    w.Advance(0.5);
    EXPECT_LE(glm::distance(events.back().pointer, second), 2.0f * radius + 0.01f);
    Up(second);

    EXPECT_EQ(events.back().name, "EndDrag");
    EXPECT_LT(glm::distance(events.back().pointer, second), 0.01f);
    EXPECT_EQ(Picked(), item);
}

} // namespace
} // namespace sudsy::test
