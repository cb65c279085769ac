#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

class ParticleSystem;
class SettingsManager;
class Text;

// One cleaning activity: a drag-and-drop stage (dirty parts onto their targets, counted as "placed/parts"), then a
// cleaning stage in which tools are handed out in `cleaningOrder` and rubbed over dirt pieces until the progress
// bar reaches 98 %. A wall clock shows the device's time. Every entry point is bound in scene data.
class CleaningManager : public Component {
public:
    std::vector<Ref<GameObject>> CleanObjects;
    std::vector<Ref<GameObject>> CleanHit;
    std::vector<Ref<GameObject>> DragObjects;
    std::vector<Ref<GameObject>> DragHit;
    std::vector<Ref<GameObject>> DragEndObjs;
    std::vector<Ref<GameObject>> CleanPopup;
    std::vector<Ref<GameObject>> cleanIconBtn;
    std::vector<Ref<GameObject>> dust1;
    std::vector<Ref<GameObject>> dirtyMud;
    std::vector<Ref<GameObject>> sprayWater;
    std::vector<Ref<GameObject>> floorWater;
    std::vector<Ref<GameObject>> dummy;
    Ref<GameObject> loader;
    Ref<GameObject> bar;
    Ref<GameObject> handArrow;
    Ref<GameObject> dragItemPopup;
    Ref<GameObject> cleanObjPanel;
    Ref<GameObject> secondStick;
    Ref<GameObject> HourStick;
    Ref<GameObject> MinuteStick;
    Ref<GameObject> popup;
    std::vector<std::string> dragItemsSeperator;
    int showerMode = 0;
    int soundStartIndex = 0;
    Ref<ParticleSystem> StarParticle;
    std::vector<Ref<ParticleSystem>> CleanParticle;
    Ref<Text> dragCountText;
    std::vector<bool> rub;
    bool isDragObjAtStart = true;
    bool isPopupAvailable = false;
    bool isSelfStart = true;
    bool proceedToClean = true;
    bool isIconClean = false;
    Event onCompleteDragItem;
    Event onCompleteCleaning;
    std::string cleaningOrder;

    static void describe(TypeInfo<CleaningManager>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const CleaningManager& c, ConfigCheck& check);

    void Start() override;

    void InitGame();
    void beginDragItems(GameObject* obj);
    void onDragItems();
    void EndDragItems();
    void startCleaningProcess();
    void EnableObj(int n);
    void EnableBtn();
    void BeginClean(GameObject* obj);
    void onDrag();
    void EndClean();
    void ErrorThrow(std::string str);
    // Scheduled every second: the wall clock's hands show the device's local time.
    void GetDate();

    // Run-time state, readable by tests.
    float scaleVal = 0.0f;
    int curID = 0;
    int curBtn = 0;
    int dragCount = 0;
    int hours = 0;
    int mins = 0;
    int secs = 0;

    // The hands' z rotations for a time of day, in degrees.
    static glm::vec3 ClockAngles(int hours, int minutes, int seconds);

private:
    void checkDragItemEnd();
    void ShowDropCount();
    void ProgressEndCheck();
    void checkCleaningEnd();
    static void checkCanvasGroup(GameObject* obj);
    // One row of the tool table applied to a group of pieces; `paired` fades with it at the same indices.
    void Rub(std::vector<Ref<GameObject>>& group, std::vector<Ref<GameObject>>* paired, bool fadeIn, float reach,
             float step, bool particle);
    GameObject* HitPoint() const;
    void SetProgress(float progress);

    Ref<GameObject> curObj;
    Ref<GameObject> curCleanHit;
    glm::vec3 Pos{0.0f};
    int curDragID = 0;
    int curEndID = 0;
    std::vector<int> tempArr;
    std::vector<int> tempArr2;
    Ref<SettingsManager> settingMngr;
};

} // namespace sudsy
