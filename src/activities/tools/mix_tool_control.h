#pragma once

#include <vector>

#include "activities/tools/drag_tool_control_wanim.h"

namespace sudsy {

// A tool station whose success plays a transformation over fadeTime seconds: the action objects show, the result
// objects (fadeObjs) fade or grow in, and the used-up objects (animFadeObjs) fade, shrink or empty out by their
// image fill. It starts by itself only with defaultStart. Needs hand, and endHit or a result object.
class MixToolControl : public DragToolControlWAnim {
public:
    static void describe(TypeInfo<MixToolControl>& t);

    bool defaultStart = false;
    bool isScaleFadeForFadeObj = false;
    bool isScaleFadeForAnimObj = false;
    // Only the first five used-up objects empty out; takes precedence over isScaleFadeForAnimObj.
    bool isFillFadeForAnimObj = false;
    std::vector<Ref<GameObject>> fadeObjs;
    std::vector<Ref<GameObject>> animFadeObjs;

    void Start() override;

    // Value-tween updates: the fill amount of animFadeObjs[0] .. animFadeObjs[4].
    void AnimFillUpdate0(float v) { Fill(0, v); }
    void AnimFillUpdate1(float v) { Fill(1, v); }
    void AnimFillUpdate2(float v) { Fill(2, v); }
    void AnimFillUpdate3(float v) { Fill(3, v); }
    void AnimFillUpdate4(float v) { Fill(4, v); }

protected:
    bool StartsByItself() const override { return defaultStart; }
    void HideResults() override;
    void Act() override;
    void ActionSound() override;

private:
    void Fill(int index, float v);
};

} // namespace sudsy
