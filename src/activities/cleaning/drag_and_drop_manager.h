#pragma once

#include "activities/cleaning/drop_placement.h"

namespace sudsy {

// Items dragged onto their targets; a correct drop hides the item and shows its placed counterpart. One second
// after start it names the items by group; with Isonebyone the items must be placed in index order. When every
// item is placed and onCompleteDrag has listeners, it fires (and the first target may slide out).
class DragAndDropManager : public DropPlacement {
public:
    static void describe(TypeInfo<DragAndDropManager>& t);

    bool Isonebyone = false;
    // The counterpart shown last, by any manager of this kind.
    static Ref<GameObject> curEndObj;

    void Start() override;

    void InitDragFunction() override;
    void beginDragItems(GameObject* obj) override;
    void onDragItems() override;
    void EndDragItems() override;
    void startSetup() override;

    // Per item index: whether it has been placed.
    std::vector<bool> isPlaced;

protected:
    const char* TypeName() const override { return "DragAndDropManager"; }

private:
    void EndTest();
};

} // namespace sudsy
