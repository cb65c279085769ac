/*
 * Turns a panel name, as a button might pass it, into one of its own three references and hands
 * that object to the PanelHandler. It calls the handler's object overload, which doesn't touch the
 * banner, where the name overload would remove it first.
 */
#include "flow/panel_control.h"

#include "flow/panel_handler.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void PanelControl::describe(TypeInfo<PanelControl>& t) {
    t.field("panelHndlr", &PanelControl::panelHndlr)
        .field("privacyPanel", &PanelControl::privacyPanel)
        .field("moregamePanel", &PanelControl::moregamePanel)
        .field("bigAdPanel", &PanelControl::bigAdPanel)
        .method("ShowPanel", &PanelControl::ShowPanel)
        .about("Opens one of three panels by name (\"Privacy\", \"Moregame\", \"BigAd\") through a PanelHandler, "
               "leaving the banner as it is.");
}

void PanelControl::ShowPanel(const std::string& panel) {
    GameObject* chosen = nullptr;
    if (panel == "Privacy") {
        chosen = privacyPanel.get();
    } else if (panel == "Moregame") {
        chosen = moregamePanel.get();
    } else if (panel == "BigAd") {
        chosen = bigAdPanel.get();
    }
    // An unknown name and an unset panel both end here without a message; the log below is reached
    // only with a panel in hand.
    if (chosen == nullptr) {
        return;
    }
    if (PanelHandler* handler = panelHndlr.get()) {
        handler->ShowPanel(chosen);
    } else {
        Log::Info("Panel Handler Not Set");
    }
}

} // namespace sudsy
