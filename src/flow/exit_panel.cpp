/*
 * Keeps one exit question alive across scene loads. The first instance to wake records itself in a
 * static reference; a later copy offers it its own references and then removes itself. Each frame
 * the remaining instance polls the Back key and passes the panel to its handler, with isPanelIn
 * keeping further presses from showing it again until it is closed.
 */
#include "flow/exit_panel.h"

#include <type_traits>

#include "flow/panel_handler.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"

namespace sudsy {
namespace {

constexpr const char* kTag = "GameController";

// A reference the first instance may take over: alive and not part of the copy that is going away.
template <class T> bool Outlives(const Ref<T>& ref, const GameObject& copy) {
    const T* target = ref.get();
    if (target == nullptr) {
        return false;
    }
    const GameObject* object;
    // A GameObject is its own object, while other types are components that must be asked for
    // theirs. The branch is chosen at compile time, so the other one need not compile for T.
    if constexpr (std::is_same_v<T, GameObject>) {
        object = target;
    } else {
        object = &target->GetGameObject();
    }
    // A target below the copy's transform is destroyed along with the copy, so taking it over
    // would gain nothing.
    return !object->GetTransform().IsChildOf(copy.GetTransform());
}

} // namespace

Ref<ExitPanel> ExitPanel::s_first;

void ExitPanel::describe(TypeInfo<ExitPanel>& t) {
    t.field("panelCtrl", &ExitPanel::panelCtrl)
        .field("panel", &ExitPanel::panel)
        .doc("The exit question.")
        .method("ClosePanel", &ExitPanel::ClosePanel)
        .method("ExitApplication", &ExitPanel::ExitApplication)
        .doc("Ends the game cleanly at the end of the frame (every preference was stored when it was written).")
        .about("The exit question, opened by the Back key (Escape) on every screen, and the game's way out. It "
               "survives scene loads; its object carries the tag \"GameController\", and a copy brought by a later "
               "scene removes itself when it wakes (handing over those of its references that outlive it when the "
               "first one's have gone with their scene). Keep the panel and its PanelHandler under the same root as "
               "this component so that they survive with it.");
}

void ExitPanel::Awake() {
    DontDestroyOnLoad(&GetGameObject());
    // The waking object counts itself when it carries the tag, so one match means it is alone and
    // two mean another is already there.
    if (GameObject::FindGameObjectsWithTag(kTag).size() >= 2) {
        // A second tagged object does not prove that an instance has registered, so the handover
        // needs a live s_first other than this one; the copy is removed either way.
        if (ExitPanel* first = s_first.get(); first != nullptr && first != this) {
            first->Adopt(*this);
        }
        Destroy(&GetGameObject());
        // It goes at the end of the frame; until then it must not answer the Back key as well.
        SetEnabled(false);
        return;
    }
    s_first = this;
}

void ExitPanel::Adopt(const ExitPanel& copy) {
    // Each reference is looked at on its own and filled only when empty, so one that still works
    // is not replaced.
    if (!panelCtrl && Outlives(copy.panelCtrl, copy.GetGameObject())) {
        panelCtrl = copy.panelCtrl;
    }
    if (!panel && Outlives(copy.panel, copy.GetGameObject())) {
        panel = copy.panel;
        // A flag left over from the lost panel says nothing about the one just taken.
        isPanelIn = false;
    }
}

void ExitPanel::Update() {
    if (!Input::GetKeyDown(Key::Escape)) {
        return;
    }
    GameObject* question = panel.get();
    PanelHandler* handler = panelCtrl.get();
    if (question == nullptr || handler == nullptr) {
        // Static, so the error is logged once per run instead of on every press.
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::Error("ExitPanel: the exit question or its panel handler is not set; Back does nothing");
        }
        return;
    }
    // Closed without ClosePanel (another close button, a scene change): it may be asked again.
    if (isPanelIn && !question->ActiveSelf()) {
        isPanelIn = false;
    }
    if (!isPanelIn) {
        // Set before showing: a second Back press while the panel is still active finds the flag
        // true and does nothing.
        isPanelIn = true;
        handler->ShowPanel(question);
    }
}

void ExitPanel::ClosePanel() {
    // Cleared even when the handler is gone, so a later Back press is not held off by an old flag.
    isPanelIn = false;
    if (PanelHandler* handler = panelCtrl.get()) {
        handler->HidePanel(panel.get());
    }
}

void ExitPanel::ExitApplication() {
    Log::Info("ExitPanel: quitting");
    if (Engine* engine = Engine::Current()) {
        engine->RequestQuit();
    }
}

} // namespace sudsy
