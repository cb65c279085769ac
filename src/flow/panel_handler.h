#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// Opens and closes the overlay panels. A panel is an object with a UI image (the backdrop, faded in real time)
// whose first child is the content: opening spins the content from 180 degrees to 0 while it grows from nothing
// (linear, 0.4 s) and fades the backdrop in; closing spins and shrinks it away and deactivates the panel when the
// shrink ends. Opening an active panel and closing one that is animating (or not open) are ignored.
//
// Panels by name: "Privacy", "Moregame", "BigAd", "Learn"; any other name chooses none. The slide variants move
// a single object along one axis ("x", "y" or "z", a world coordinate) instead.
class PanelHandler : public Component {
public:
    static void describe(TypeInfo<PanelHandler>& t);

    Ref<GameObject> privacyPanel;
    Ref<GameObject> moregamePanel;
    Ref<GameObject> bigAdPanel;
    Ref<GameObject> learnMorePanel;

    // State: the content of the panel handled last; an object's world position when its slide-out began.
    Ref<GameObject> panelChild;
    glm::vec3 startPos{0.0f};

    // Removes the banner, then opens the named panel. Registered as "ShowPanel".
    void ShowPanel(const std::string& panel);
    // Registered as "ShowPanelObject" (scene data names methods, not overloads).
    void ShowPanel(GameObject* panel);
    // Closes the named panel (see the object version). Registered as "HidePanel".
    void HidePanel(const std::string& panel);
    // Puts the banner back up, then closes the panel. Registered as "HidePanelObject".
    void HidePanel(GameObject* panel);

    // The spin of a panel's content on obj itself, without sound, fade or banner.
    void ShowObj(GameObject* obj);
    void HideObj(GameObject* obj);
    // Slide in: an inactive obj is activated, jumps to moveAmount on the axis and glides back (easeType, time s).
    void ShowObj(GameObject* obj, const std::string& axis, int easeType, float moveAmount, float time);
    // Slide out: obj (unless it is moving) glides to moveAmount on the axis, then goes back to where it started and
    // is deactivated, ready for the next slide in.
    void HideObj(GameObject* obj, const std::string& axis, int easeType, float moveAmount, float time);

    // Tween callbacks by name.
    void HideMe(GameObject* obj);
    void HideMeMove(GameObject* obj);
    void SetPosition(GameObject* obj);

    static constexpr float kSeconds = 0.4f;

private:
    // The panel of that name, or nullptr.
    GameObject* Choose(const std::string& name) const;
    void SpinIn(GameObject& content);
    // false when content is still animating.
    bool SpinOut(GameObject& content, GameObject& hideWhenDone);
};

} // namespace sudsy
