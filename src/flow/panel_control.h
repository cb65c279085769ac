#pragma once

#include <string>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class PanelHandler;

// Opens one of three panels by name ("Privacy", "Moregame", "BigAd") through a PanelHandler, leaving the banner
// as it is.
class PanelControl : public Component {
public:
    static void describe(TypeInfo<PanelControl>& t);

    Ref<PanelHandler> panelHndlr;
    Ref<GameObject> privacyPanel;
    Ref<GameObject> moregamePanel;
    Ref<GameObject> bigAdPanel;

    void ShowPanel(const std::string& panel);
};

} // namespace sudsy
