#pragma once

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class PanelHandler;

// The exit question, opened by the Back key (Escape) on every screen, and the game's way out. It survives scene
// loads; its object carries the tag "GameController", and a copy brought by a later scene removes itself when it
// wakes (handing over those of its references that outlive it when the first one's have gone with their scene).
// Keep the panel and its PanelHandler under the same root as this component so that they survive with it.
class ExitPanel : public Component {
public:
    static void describe(TypeInfo<ExitPanel>& t);

    Ref<PanelHandler> panelCtrl;
    // The exit question.
    Ref<GameObject> panel;

    // True from a Back press until ClosePanel (or until the panel is found closed by other means).
    bool isPanelIn = false;

    void Awake() override;
    void Update() override;

    void ClosePanel();
    // Ends the game cleanly at the end of the frame (every preference was stored when it was written).
    void ExitApplication();

private:
    // Takes the copy's references that the first instance has lost and that do not go with the copy.
    void Adopt(const ExitPanel& copy);

    static Ref<ExitPanel> s_first;
};

} // namespace sudsy
