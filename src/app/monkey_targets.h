#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

// What the monkey tester can aim at in the running scene, found afresh from the live objects before each gesture:
// whatever takes a press or a click (buttons, toggles, event triggers), whatever takes a drag (draggable items,
// tools, sliders, scroll views), and places to drop or rub on. A press or drag target counts only where a finger
// on its screen point would reach it (nothing covers it, it is on screen), so the tester hits live buttons rather
// than the ones under a panel. Screen points, origin bottom-left.
class MonkeyTargets {
public:
    void Scan();

    const std::vector<glm::vec2>& Pressable() const { return m_pressable; }
    // The path of the object at each point of Pressable().
    const std::vector<std::string>& PressablePaths() const { return m_pressablePaths; }
    const std::vector<glm::vec2>& Draggable() const { return m_draggable; }
    // Every active object on screen: characters, dirt, drop targets, anything a dragged thing may be taken to.
    const std::vector<glm::vec2>& Places() const { return m_places; }
    // Places named by a number, the way drop targets and slots are told apart.
    const std::vector<glm::vec2>& NumberedPlaces() const { return m_numberedPlaces; }
    // Places with a canvas group of their own that still shows: dirt, foam, paint, what a tool rubs away or on.
    const std::vector<glm::vec2>& Coatings() const { return m_coatings; }

private:
    std::vector<glm::vec2> m_pressable;
    std::vector<std::string> m_pressablePaths;
    std::vector<glm::vec2> m_draggable;
    std::vector<glm::vec2> m_places;
    std::vector<glm::vec2> m_numberedPlaces;
    std::vector<glm::vec2> m_coatings;
};

} // namespace sudsy
