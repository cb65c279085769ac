/*
 * Ties the behaviour classes of this folder to the names under which a type registry knows them.
 * One function makes all the calls on the registry it is given and keeps nothing itself. The
 * includes are needed in full because each add is a template instantiated on the class.
 */
#include "behaviours/register_behaviours.h"

#include "behaviours/arrow_animate.h"
#include "behaviours/custom_button.h"
#include "behaviours/dream_control.h"
#include "behaviours/eye_blink_control.h"
#include "behaviours/eye_close.h"
#include "behaviours/floating.h"
#include "behaviours/flower_particle.h"
#include "behaviours/lip_control.h"
#include "behaviours/log_marker.h"
#include "behaviours/my_click_control.h"
#include "behaviours/my_move_control.h"
#include "behaviours/obj_anim_control.h"
#include "behaviours/obj_manager.h"
#include "behaviours/path_anim_control.h"
#include "behaviours/pulsate.h"
#include "behaviours/sorting_layer_order.h"
#include "behaviours/swipe_control.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

// A new behaviour needs both its include above and an add line here. Each string matches its class
// name and is used once; a class can be renamed without touching its string, which keeps the
// registered name stable.
void register_behaviours(TypeRegistry& registry) {
    // The object record of the dress-up and the cloning utilities.
    registry.add<ObjManager>("ObjManager");
    // Character faces.
    registry.add<EyeBlinkControl>("EyeBlinkControl");
    registry.add<LipControl>("LipControl");
    registry.add<EyeClose>("EyeClose");
    registry.add<DreamControl>("DreamControl");
    // Decorative and input behaviours.
    registry.add<ArrowAnimate>("ArrowAnimate");
    registry.add<Floating>("Floating");
    registry.add<FlowerParticle>("FlowerParticle");
    registry.add<Pulsate>("Pulsate");
    registry.add<CustomButton>("CustomButton");
    registry.add<PathAnimControl>("PathAnimControl");
    registry.add<ObjAnimControl>("ObjAnimControl");
    registry.add<MyClickControl>("MyClickControl");
    registry.add<MyMoveControl>("MyMoveControl");
    registry.add<SwipeControl>("SwipeControl");
    // Has no describe of its own, having neither fields nor methods to expose, but is still
    // registered by name.
    registry.add<SortingLayerOrder>("SortingLayerOrder");
    // Scene authors' markers in the log.
    registry.add<LogMarker>("LogMarker");
}

} // namespace sudsy
