#pragma once

#include <memory>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;

// Adapts its object to the stored grade when it starts: sprite, position, visibility, touch, colour and which
// child object is shown. An empty array switches its feature off; a non-empty one has an entry per grade 0..3,
// and a grade beyond it stops the adaptation there.
class GradeControl : public Component {
public:
    static void describe(TypeInfo<GradeControl>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const GradeControl& c, ConfigCheck& check);

    std::vector<std::shared_ptr<Sprite>> mySprs;
    std::vector<Ref<GameObject>> myPoses;
    std::vector<bool> isVisible;
    std::vector<bool> isEnable;
    std::vector<Color> myClrs;
    std::vector<Ref<GameObject>> objs;

    // The grade read when it started.
    int grade = 0;

    void Start() override;
};

} // namespace sudsy
