#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/event.h"
#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace sudsy {

class ParticleSystem;
class SettingsManager;
class Text;

// A carrying tool: the player drags DragTool; touching an item picks it up (its picture shows on hitObjOnTool),
// and letting go near the container (the first DragHit) delivers it into the next slot of DragEndObjects. A tool
// let go elsewhere keeps its item for the next drag. When every slot is filled, the targets shrink away and
// onCompleteDrag fires.
class DragAndDropWithToolManager : public Component {
public:
    static void describe(TypeInfo<DragAndDropWithToolManager>& t);

    Ref<Text> countTxt;
    std::vector<Ref<GameObject>> DragObjects;
    std::vector<Ref<GameObject>> DragHit;
    std::vector<Ref<GameObject>> DragEndObjects;
    Ref<GameObject> DragTool;
    Ref<GameObject> HandArrow;
    Ref<GameObject> hitObjOnTool;
    Ref<GameObject> ToolHit;
    std::vector<std::string> ItemSeparator;
    Ref<ParticleSystem> StarParticle;
    bool DragOnStart = true;
    bool hideEndObjects = true;
    bool TutorialMode = true;
    int TotalDragItems = 0;
    Event onCompleteDrag;

    void Start() override;

    void InitDragFunction();
    void beginDragTool(GameObject* obj);
    void onDragTool();
    void EndDragTool();
    void ErrorThrow(std::string str);

    // Run-time state, readable by tests.
    bool isCatched = false;
    bool isFirst = false;
    int CompletedItems = 0;

private:
    void EndTest();
    GameObject* Container();

    Ref<GameObject> curObj;
    glm::vec3 Pos{0.0f};
    std::shared_ptr<Sprite> curSpr;
    Ref<SettingsManager> settingMngr;
    bool m_begun = false;
    bool m_finished = false;
};

} // namespace sudsy
