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
        .field("isDragable", &ObjManager::isDragable, false)
        .field("myParts", &ObjManager::myParts);
}

} // namespace sudsy
