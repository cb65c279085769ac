#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace sudsy {

class Animator;
class GameObject;
class Image;
class ParticleSystem;

// The object record: marks a scene object for the dress-up and the cloning utilities and carries its parts and
// identity. It has no behaviour beyond taking its local position when it starts.
//
// Everything but its registration is in this header (no out-of-line virtual member), so CommonManager in core/
// fills the records of its clones without linking this folder's library.
class ObjManager : public Component {
public:
    static void describe(TypeInfo<ObjManager>& t);

    Ref<GameObject> obj;
    Ref<GameObject> btn;
    Ref<Image> myImg;
    Ref<Animator> myAC;
    Ref<ParticleSystem> myParticle;
    int myID = 0;
    int myGroup = 0;
    int rewardPrice = 0;
    // The local position when the component started.
    glm::vec3 myStartPos{0.0f};
    bool isDragable = false;
    std::vector<Ref<GameObject>> myParts;

    void Start() override { myStartPos = GetTransform().LocalPosition(); }
};

} // namespace sudsy
