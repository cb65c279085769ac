#include "behaviours/obj_manager.h"

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/ui/image.h"

namespace sudsy {

void ObjManager::describe(TypeInfo<ObjManager>& t) {
    t.field("obj", &ObjManager::obj)
        .field("btn", &ObjManager::btn)
        .field("myImg", &ObjManager::myImg)
        .field("myAC", &ObjManager::myAC)
        .field("myParticle", &ObjManager::myParticle)
        .field("myID", &ObjManager::myID, 0)
        .field("myGroup", &ObjManager::myGroup, 0)
        .field("rewardPrice", &ObjManager::rewardPrice, 0)
        .field("myStartPos", &ObjManager::myStartPos)
        .doc("The local position when the component started.")
        .field("isDragable", &ObjManager::isDragable, false)
        .field("myParts", &ObjManager::myParts)
        .about("The object record: marks a scene object for the dress-up and the cloning utilities and carries its "
               "parts and identity. It has no behaviour beyond taking its local position when it starts.  Everything "
               "but its registration is in this header (no out-of-line virtual member), so CommonManager in core/ "
               "fills the records of its clones without linking this folder's library.");
}

} // namespace sudsy
