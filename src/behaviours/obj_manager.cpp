/*
 * Registers the fields of the object record under the names and default values that scene data
 * uses. There is no run-time logic here; the one active step, Start, sits inline in the header.
 */
#include "behaviours/obj_manager.h"

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"

namespace sudsy {

// The defaults given here (0 and false) repeat the member initialisers in the header, so change
// both together. myStartPos is registered like the others, but Start overwrites it with the
// object's current local position, so a value set beforehand lasts only until then.
void ObjManager::describe(TypeInfo<ObjManager>& t) {
    t.field("obj", &ObjManager::obj)
        .doc("a related object")
        .field("btn", &ObjManager::btn)
        .doc("its button")
        .field("myImg", &ObjManager::myImg)
        .doc("its image")
        .field("myAC", &ObjManager::myAC)
        .doc("its animator")
        .field("myParticle", &ObjManager::myParticle)
        .doc("its particle system")
        .field("myID", &ObjManager::myID, 0)
        .doc("its number")
        .field("myGroup", &ObjManager::myGroup, 0)
        .doc("its group number")
        .field("rewardPrice", &ObjManager::rewardPrice, 0)
        .doc("what it costs to unlock")
        .field("myStartPos", &ObjManager::myStartPos)
        .doc("The local position when the component started.")
        .field("isDragable", &ObjManager::isDragable, false)
        .doc("can be dragged")
        .field("myParts", &ObjManager::myParts)
        .doc("its parts")
        .about("The object record: marks a scene object for the dress-up and the cloning utilities and carries its "
               "parts and identity. It has no behaviour beyond taking its local position when it starts.  Everything "
               "but its registration is in this header (no out-of-line virtual member), so CommonManager in core/ "
               "fills the records of its clones without linking this folder's library.");
}

} // namespace sudsy
