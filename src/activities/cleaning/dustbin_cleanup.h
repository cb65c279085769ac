#pragma once

#include "activities/cleaning/drop_placement.h"

namespace sudsy {

// Rubbish thrown into bins. It finds its parts by name: the items are the children of DragObjectParent, the
// counterparts those of DragEndObjectParent, the bins its own children named "Dustbin", the bin's two places
// "DustBinOutPos" and "DustBinInPos", and the first bin's child "Lid", which opens while an item is held near.
// A refused item glides back to where it was taken. With an empty ItemSeparator every item goes in the first bin.
class DustbinCleanup : public DropPlacement {
public:
    static void describe(TypeInfo<DustbinCleanup>& t);

    Ref<GameObject> DragObjectParent;
    Ref<GameObject> DragEndObjectParent;
    Ref<GameObject> DustbinLid;
    bool CanLidAnimMode = false;
    bool ReverseOpen = false;
    bool isSelfOff = false;
    static Ref<GameObject> curEndObj;

    void Start() override;

    void InitDragFunction() override;
    void beginDragItems(GameObject* obj) override;
    void onDragItems() override;
    void EndDragItems() override;
    void startSetup() override;
    void selfOFF();

protected:
    const char* TypeName() const override { return "DustbinCleanup"; }

private:
    void Gather();
    void TurnLid(float z);
    void EndTest();

    Ref<GameObject> tempParent;
    int tempIndx = 0;
};

} // namespace sudsy
