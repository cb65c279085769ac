/*
 * Drives overlay panels and single objects through tweens. Closing is asynchronous: the hide
 * methods return at once, and the object is switched off later by HideMe or HideMeMove, which the
 * tweens call by registered name on this component's object. Tweens running on the moving object
 * serve as the busy mark, so a second close during the first is dropped without a separate flag.
 * Every spin takes kSeconds, the same as the backdrop fade, so both finish together.
 */
#include "flow/panel_handler.h"

#include <optional>
#include <set>

#include "ads/admob_manager.h"
#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace sudsy {
namespace {

// The first child of a panel: the part that spins and scales.
GameObject* Content(GameObject& panel) {
    if (panel.GetTransform().ChildCount() == 0) {
        // Static, so it remembers reported paths between calls: a panel that is opened again and
        // again without content is logged once.
        static std::set<std::string> reported;
        if (reported.insert(panel.Path()).second) {
            Log::Error("PanelHandler: panel '" + panel.Path() + "' has no content (a first child)");
        }
        return nullptr;
    }
    return &panel.GetTransform().GetChild(0)->GetGameObject();
}

// The result indexes a glm::vec3, so "y" gives 1 and picks the second coordinate. Matching is
// case-sensitive.
std::optional<int> AxisIndex(const std::string& axis) {
    if (axis == "x") {
        return 0;
    }
    if (axis == "y") {
        return 1;
    }
    if (axis == "z") {
        return 2;
    }
    Log::Error("PanelHandler: no axis \"" + axis + "\" (x, y or z); the object stays as it is");
    return std::nullopt;
}

} // namespace

void PanelHandler::describe(TypeInfo<PanelHandler>& t) {
    using Self = PanelHandler;
    // The overloads share a C++ name, so each cast picks one and the object versions get names of
    // their own. The ShowObj and HideObj entries are the spins; the slides with an axis are not
    // registered.
    t.field("privacyPanel", &Self::privacyPanel)
        .field("moregamePanel", &Self::moregamePanel)
        .field("bigAdPanel", &Self::bigAdPanel)
        .field("learnMorePanel", &Self::learnMorePanel)
        .method("ShowPanel", static_cast<void (Self::*)(const std::string&)>(&Self::ShowPanel))
        .doc("Removes the banner, then opens the named panel. Registered as \"ShowPanel\".")
        .method("ShowPanelObject", static_cast<void (Self::*)(GameObject*)>(&Self::ShowPanel))
        .method("HidePanel", static_cast<void (Self::*)(const std::string&)>(&Self::HidePanel))
        .doc("Closes the named panel (see the object version). Registered as \"HidePanel\".")
        .method("HidePanelObject", static_cast<void (Self::*)(GameObject*)>(&Self::HidePanel))
        .method("ShowObj", static_cast<void (Self::*)(GameObject*)>(&Self::ShowObj))
        .doc("The spin of a panel's content on obj itself, without sound, fade or banner.")
        .method("HideObj", static_cast<void (Self::*)(GameObject*)>(&Self::HideObj))
        .method("HideMe", &Self::HideMe)
        .doc("Tween callbacks by name.")
        .method("HideMeMove", &Self::HideMeMove)
        .method("SetPosition", &Self::SetPosition)
        .about("Opens and closes the overlay panels. A panel is an object with a UI image (the backdrop, faded in real "
               "time) whose first child is the content: opening spins the content from 180 degrees to 0 while it grows "
               "from nothing (linear, 0.4 s) and fades the backdrop in; closing spins and shrinks it away and "
               "deactivates the panel when the shrink ends. Opening an active panel and closing one that is animating "
               "(or not open) are ignored.  Panels by name: \"Privacy\", \"Moregame\", \"BigAd\", \"Learn\"; any other "
               "name chooses none. The slide variants move a single object along one axis (\"x\", \"y\" or \"z\", a "
               "world coordinate) instead.");
}

GameObject* PanelHandler::Choose(const std::string& name) const {
    if (name == "Privacy") {
        return privacyPanel.get();
    }
    if (name == "Moregame") {
        return moregamePanel.get();
    }
    if (name == "BigAd") {
        return bigAdPanel.get();
    }
    if (name == "Learn") {
        return learnMorePanel.get();
    }
    return nullptr;
}

void PanelHandler::ShowPanel(const std::string& panel) {
    // Comes before the name is looked up, so the banner goes even when the name chooses no panel.
    if (AdMobManager* ads = AdMobManager::Instance.get()) {
        ads->RemoveBannerAd();
    }
    ShowPanel(Choose(panel));
}

void PanelHandler::ShowPanel(GameObject* panel) {
    if (panel == nullptr || panel->ActiveSelf()) {
        return;
    }
    if (SettingsManager* sound = SettingsManager::Instance.get()) {
        sound->BtnClickSnd();
    }
    // Activated before the content is looked up, so a panel without a child still opens, with the
    // backdrop fade alone.
    panel->SetActive(true);
    if (GameObject* content = Content(*panel)) {
        SpinIn(*content);
    }
    ExtensionMethods::FadeTo(panel, 0.0f, 1.0f, kSeconds);
}

void PanelHandler::HidePanel(const std::string& panel) {
    // A name that chooses no panel ends here, and the banner is not brought back either.
    if (GameObject* chosen = Choose(panel)) {
        HidePanel(chosen);
    }
}

void PanelHandler::HidePanel(GameObject* panel) {
    // The object version asks for the banner before looking at the panel, so this happens for a
    // null or closed panel too.
    if (AdMobManager* ads = AdMobManager::Instance.get()) {
        ads->ShowBannerAd();
    }
    // A closed panel stays closed: fading it out would first switch it on.
    if (panel == nullptr || !panel->ActiveSelf()) {
        return;
    }
    GameObject* content = Content(*panel);
    if (content == nullptr) {
        // Without content no shrink would run and nothing would call HideMe, so the panel is
        // switched off directly.
        panel->SetActive(false);
        return;
    }
    // The backdrop fades out only if the spin really started; during a running spin a second fade
    // would work against the first.
    if (SpinOut(*content, *panel)) {
        ExtensionMethods::FadeTo(panel, 1.0f, 0.0f, kSeconds);
    }
}

void PanelHandler::ShowObj(GameObject* obj) {
    if (obj != nullptr && !obj->ActiveSelf()) {
        obj->SetActive(true);
        SpinIn(*obj);
    }
}

void PanelHandler::HideObj(GameObject* obj) {
    if (obj != nullptr) {
        // The object is both the part that shrinks and the one switched off at the end.
        SpinOut(*obj, *obj);
    }
}

void PanelHandler::SpinIn(GameObject& content) {
    panelChild = &content;
    Transform& transform = content.GetTransform();
    // The start pose is set by hand because the tweens are given only their targets. Halfway
    // through, the linear curves have the content at half size and 90 degrees.
    transform.SetLocalScale(glm::vec3(0.0f));
    transform.SetEulerAngles({0.0f, 0.0f, 180.0f});
    // In real time, as the backdrop fades: a panel opened over the paused race must open (and close) all the same.
    Tween::RotateTo(&content, glm::vec3(0.0f), {.time = kSeconds, .ease = EaseType::linear, .realTime = true});
    Tween::ScaleTo(&content, glm::vec3(1.0f), {.time = kSeconds, .ease = EaseType::linear, .realTime = true});
}

bool PanelHandler::SpinOut(GameObject& content, GameObject& hideWhenDone) {
    panelChild = &content;
    // False tells HidePanel that the content is still moving. Without this check the pose reset
    // below would make a half-opened panel jump to full size.
    if (Tween::Count(&content) > 0) {
        return false;
    }
    Transform& transform = content.GetTransform();
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetEulerAngles(glm::vec3(0.0f));
    Tween::RotateTo(&content, {0.0f, 0.0f, 180.0f}, {.time = kSeconds, .ease = EaseType::linear, .realTime = true});
    // Only the scale tween carries the callback, so HideMe runs once per close. Its parameter is
    // the panel, not the content, since switching off the child would leave the backdrop active.
    Tween::ScaleTo(
        &content, glm::vec3(0.0f),
        {.time = kSeconds,
         .ease = EaseType::linear,
         .realTime = true,
         .onComplete = {.method = "HideMe", .target = &GetGameObject(), .param = Ref<GameObject>(&hideWhenDone)}});
    return true;
}

void PanelHandler::ShowObj(GameObject* obj, const std::string& axis, int easeType, float moveAmount, float time) {
    if (obj == nullptr || obj->ActiveSelf()) {
        return;
    }
    // Checked before activation, so a wrong axis leaves the object hidden.
    const std::optional<int> index = AxisIndex(axis);
    if (!index) {
        return;
    }
    obj->SetActive(true);
    glm::vec3 from = obj->GetTransform().Position();
    // moveAmount is an absolute coordinate, not an offset. An object resting at (1, 2, 0) with
    // axis "y" and moveAmount 10 starts at (1, 10, 0) and slides back to (1, 2, 0).
    from[*index] = moveAmount;
    Tween::MoveFrom(obj, from, {.time = time, .ease = static_cast<EaseType>(easeType)});
}

void PanelHandler::HideObj(GameObject* obj, const std::string& axis, int easeType, float moveAmount, float time) {
    // Refusing an object in motion also keeps SetPosition from recording a halfway point as its
    // resting place.
    if (obj == nullptr || Tween::Count(obj) > 0) {
        return;
    }
    const std::optional<int> index = AxisIndex(axis);
    if (!index) {
        return;
    }
    glm::vec3 to = obj->GetTransform().Position();
    to[*index] = moveAmount;
    const Ref<GameObject> moved(obj);
    // The two callbacks work as a pair: SetPosition notes the place when the move starts, and
    // HideMeMove puts the object back there when it ends.
    Tween::MoveTo(obj, to,
                  {.time = time,
                   .ease = static_cast<EaseType>(easeType),
                   .onStart = {.method = "SetPosition", .target = &GetGameObject(), .param = moved},
                   .onComplete = {.method = "HideMeMove", .target = &GetGameObject(), .param = moved}});
}

void PanelHandler::HideMe(GameObject* obj) {
    if (obj != nullptr) {
        obj->SetActive(false);
    }
}

void PanelHandler::HideMeMove(GameObject* obj) {
    if (obj != nullptr) {
        // Put back so that the next slide in ends at the right place, since ShowObj takes the
        // current position as its goal. Left at y = 10, the object would come to rest there.
        obj->GetTransform().SetPosition(startPos);
        obj->SetActive(false);
    }
}

void PanelHandler::SetPosition(GameObject* obj) {
    if (obj != nullptr) {
        // One slot for the whole handler: it holds the start of the latest slide out.
        startPos = obj->GetTransform().Position();
    }
}

} // namespace sudsy
