#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/color.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Sprite;

// Static helpers on scene objects that every activity uses. They keep no state.
// A missing object or component is a caller error: the call has no effect (logged at debug level).
class ExtensionMethods {
public:
    // --- level strings and flag arrays ---

    // obj[i] = (character i of str is not '0') for every character of str; entries beyond keep their values.
    // A string longer than the array fills the array to its end, then throws std::out_of_range.
    static std::vector<bool>& CheckLevels(std::vector<bool>& obj, const std::string& str);
    static void BoolControl(std::vector<bool>& obj, bool mode);
    // True when the object's name reads as a 32-bit signed decimal integer (white space around allowed).
    static bool NameCheck(const GameObject* obj);

    // --- tween wrappers ---
    // Each names the object to animate, where it starts and ends (scene objects, whose world positions or
    // rotations are read at the call, or numbers), the time in seconds and, where given, the ease curve number
    // and a method called by name on every component of ScriptRef (nullptr: obj) when the tween ends, with
    // paramInt as its argument. "Activate" sets obj active first; "place at start" puts obj on startPosObj's
    // world position at once. A missing obj, start or end object: no tween (logged at debug level).

    // Activate, place at start, move to endPosObj forever (linear, restarting at the start).
    static void arrowhandAnim(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time);
    // Activate, place at start, move to endPosObj (linear).
    static void moveTo(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time);
    static void moveTo(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time,
                       GameObject* ScriptRef, const std::string& onComplete);
    static void moveTo(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time,
                       GameObject* ScriptRef, const std::string& onComplete, int paramInt);
    // Place at start (the active flag stays), move to Position (linear).
    static void moveTo(GameObject* obj, GameObject* startPosObj, glm::vec3 Position, float time);
    static void moveTo(GameObject* obj, GameObject* startPosObj, glm::vec3 Position, float time, GameObject* ScriptRef,
                       const std::string& onComplete);
    // Place at start, move to (start x + addX, start y + addY, 0) (linear).
    static void moveTo(GameObject* obj, GameObject* startPosObj, float addX, float addY, float time);
    // Activate, place at start, move to endPosObj and back, forever (linear).
    static void moveToLoop(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, float time);
    // Activate, place at start, move to endPosObj with the given ease curve.
    static void moveToEffect(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, int easeType, float time);
    static void moveToEffect(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, int easeType, float time,
                             GameObject* ScriptRef, const std::string& onComplete);
    static void moveToEffect(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, int easeType, float time,
                             GameObject* ScriptRef, const std::string& onComplete, int paramInt);
    // Activate, jump to endPosObj and glide back to obj's own position (startPosObj is not used).
    static void moveToEffectHome(GameObject* obj, GameObject* startPosObj, GameObject* endPosObj, int easeType,
                                 float time, GameObject* ScriptRef, const std::string& onComplete, int paramInt);
    // Activate, jump to startPosObj and glide back to obj's own position.
    static void moveFromEffect(GameObject* obj, GameObject* startPosObj, int easeType, float time);
    static void moveFromEffect(GameObject* obj, GameObject* startPosObj, int easeType, float time,
                               GameObject* ScriptRef, const std::string& onComplete);
    static void moveFromEffect(GameObject* obj, GameObject* startPosObj, int easeType, float time,
                               GameObject* ScriptRef, const std::string& onComplete, int paramInt);
    // Move to Position in 0.3 s (linear). HideAfterAnim has no effect.
    static void resetObjPos(GameObject* obj, glm::vec3 Position, bool HideAfterAnim);
    // Take startRotation's world rotation q, then rotate to Euler (q.x, q.y, endRotation) (the quaternion's
    // components; (0, 0, endRotation) for objects turned only about z), ease 16.
    static void RotateToZ(GameObject* obj, GameObject* startRotation, float endRotation, float time);
    // Local scale to (x, y, z) (linear).
    static void scaleTo(GameObject* obj, float x, float y, float z, float time);
    static void scaleTo(GameObject* obj, float x, float y, float z, float time, GameObject* ScriptRef,
                        const std::string& onComplete);
    static void scaleTo(GameObject* obj, float x, float y, float z, float time, GameObject* ScriptRef,
                        const std::string& onComplete, int paramInt);
    // Local scale to (x, y, z) and back, forever (linear).
    static void scaleToLoop(GameObject* obj, float x, float y, float z, float time);
    // Activate at scale StartScale on every axis, spring to endScale.
    static void popUp(GameObject* obj, float StartScale, float endScale, float time);
    static void popUp(GameObject* obj, float StartScale, float endScale, float time, GameObject* ScriptRef,
                      const std::string& onComplete);
    static void popUp(GameObject* obj, float StartScale, float endScale, float time, GameObject* ScriptRef,
                      const std::string& onComplete, int paramInt);
    // Activate; grow from 0 to the x of its local scale on every axis in 1 s (easeOutBack).
    static void DreamShow(GameObject* obj);
    // Activate; shrink to 0 in 1 s (easeInBack). The object stays active.
    static void DreamHide(GameObject* obj);
    // Run a float from fromValue to toValue (linear): onUpdate(value) every frame on ScriptRef, then
    // onComplete there.
    static void ValueUpdate(GameObject* obj, float fromValue, float toValue, float time, GameObject* ScriptRef,
                            const std::string& onUpdate, const std::string& onComplete);
    static void ValueUpdate(GameObject* obj, float fromValue, float toValue, float time, GameObject* ScriptRef,
                            const std::string& onUpdate);
    // Activate; the UI image's canvas-renderer alpha = startVal at once, then its own cross-fade to endVal over
    // `time` seconds of real time (it goes on at time scale 0). Not a tween: HideHand does not stop it.
    static void FadeTo(GameObject* obj, float startVal, float endVal, float time);
    static void FadeTo(const std::vector<Ref<GameObject>>& obj, float startVal, float endVal, float time);
    // --- end of tween wrappers ---

    // --- scene-object helpers (extension_methods_objects.cpp, _ui.cpp, _arrays.cpp, _anim.cpp) ---
    // Single objects are GameObject*, arrays std::vector<Ref<GameObject>>; an array member applies the single-object
    // operation to every entry in index order, skipping empty entries. Positions are world positions unless the
    // name says "Local", rotations world Euler angles in degrees, scales local scales. A missing object or
    // component: no effect (logged at debug level); getters then read 0 / empty.

    // Touch and visibility (canvas group). EnableDrag and VisibleObj add a canvas group (opacity 1) when obj has
    // none; getAlpha and setAlpha need one.
    // interactable = blocksRaycasts = mode: with false, obj and its children get no touches but stay visible.
    static void EnableDrag(GameObject* obj, bool mode);
    static void EnableDrag(const std::vector<Ref<GameObject>>& obj, bool mode);
    // Opacity 1 or 0; interactable, blocksRaycasts and ignoreParentGroups = mode.
    static void VisibleObj(GameObject* obj, bool mode);
    // The same for each entry, but ignoreParentGroups stays as it is.
    static void VisibleObj(const std::vector<Ref<GameObject>>& obj, bool mode);
    static float getAlpha(GameObject* obj);
    // The sum of the entries' opacities (0 for an empty array).
    static float getAlpha(const std::vector<Ref<GameObject>>& obj);
    static void setAlpha(GameObject* obj, float alpha);
    static void setAlpha(const std::vector<Ref<GameObject>>& obj, float alpha);
    // The canvas renderer alpha of obj's image, at once; the image colour is not changed.
    static void SetRenderAlpha(GameObject* obj, float value);

    // Input and geometry.
    // Puts obj (all three coordinates) at the pointer, 100 units in front of the object named "Main Camera".
    static void getMousePosition(GameObject* obj);
    // Distance of the x and y of the two world positions (z ignored); 0 when one is missing.
    static float getDistance(GameObject* obj, GameObject* targetObj);
    // |dx| < maxX and |dy| < maxY, both strict; false when one is missing.
    static bool CheckHit(GameObject* obj, GameObject* targetObj, float maxX, float maxY);

    // Transform.
    static glm::vec3 GetPosition(GameObject* obj);
    static glm::vec3 GetLocalPosition(GameObject* obj);
    static void SetPosition(GameObject* obj, glm::vec3 Pos);
    static void SetPosition(GameObject* obj, float posX, float posY, float posZ);
    static void SetPosition(GameObject* obj, GameObject* targetObj);
    static void SetLocalPosition(GameObject* obj, glm::vec3 Pos);
    static void SetLocalPosition(GameObject* obj, float posX, float posY, float posZ);
    // The local position of targetObj taken as a value (not its world place).
    static void SetLocalPosition(GameObject* obj, GameObject* targetObj);
    // World position += (x, y, 0).
    static void ObjectOffset(GameObject* obj, float x, float y);
    // obj to targetObj's world position, obj active = visible, then EnableDrag(targetObj, true).
    static void SetPositionAndVisible(GameObject* obj, GameObject* targetObj, bool visible);
    static glm::vec3 GetScale(GameObject* obj);
    // The component-wise sum of the entries' local scales.
    static glm::vec3 GetScale(const std::vector<Ref<GameObject>>& obj);
    static void SetScale(GameObject* obj, float scaleValue);
    static void SetScale(GameObject* obj, float scaleValueX, float scaleValueY, float scaleValueZ);
    static void SetScale(GameObject* obj, GameObject* targetObj);
    static void SetRotation(GameObject* obj, float rotValueX, float rotValueY, float rotValueZ);
    static void SetRotation(GameObject* obj, GameObject* targetObj);
    // Pivot of obj's UI rectangle = that of targetObj's.
    static void SetPivot(GameObject* obj, GameObject* targetObj);
    // Anchored position (-370, -180) (or pos), then obj is deactivated.
    static void HAdHideAndSetDefaultPos(GameObject* obj);
    static void HAdHideAndSetPos(GameObject* obj, glm::vec2 pos);

    // Sprites, colour and fill of obj's UI image.
    // Sprite = spr, rectangle size = spr's bounds (world units) * ratio, obj active = visible; returns obj.
    // A null spr clears the image and leaves the size.
    static GameObject* SetSprite(GameObject* obj, const std::shared_ptr<Sprite>& spr, float ratio, bool visible);
    static const std::vector<Ref<GameObject>>& SetSprite(const std::vector<Ref<GameObject>>& obj,
                                                         const std::shared_ptr<Sprite>& spr, float ratio, bool visible);
    // SetSprite with ratio 100, the active flag unchanged.
    static GameObject* ChangSprite(GameObject* obj, const std::shared_ptr<Sprite>& spr);
    static std::shared_ptr<Sprite> GetSprite(GameObject* obj);
    static void SetColor(GameObject* obj, Color targetColor);
    // White when obj has no image.
    static Color GetColor(GameObject* obj);
    static void FillValue(GameObject* obj, float fillValue);
    static void SetFill(GameObject* obj, float fillValue);
    static float GetFill(GameObject* obj);

    // Hierarchy and arrays.
    static int Length(GameObject* obj);
    // obj[i] = child i of objGroup for every child; an array shorter than the children is filled, then
    // std::out_of_range is thrown.
    static void getObjectsFromGroup(std::vector<Ref<GameObject>>& obj, GameObject* objGroup);
    // objArr[i] = child i of obj, likewise.
    static void getObjectsFromGroup(GameObject* obj, std::vector<Ref<GameObject>>& objArr);
    // Active flag = mode for every entry that is set.
    static void Active(const std::vector<Ref<GameObject>>& obj, bool mode);
    // A random permutation of 0 .. maxN-1 into ary[0 .. maxN-1] (maxN 0: the array's length; negative: nothing);
    // entries from maxN on keep their values. maxN above the length fills the array, then throws
    // std::out_of_range.
    static std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN);
    // A random permutation of ary's own values, in place.
    static std::vector<int>& ShuffleArray(std::vector<int>& ary);
    // (Value - orgStartLimit) / (orgEndLimit - orgStartLimit); obj is not used.
    static float SetRange(GameObject* obj, float Value, float orgStartLimit, float orgEndLimit);
    // ((Value - orgStartLimit) * (newEndLimit - newStartLimit)) / (orgEndLimit - orgStartLimit) + newStartLimit.
    static float SetRange(GameObject* obj, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
                          float newEndLimit);

    // Animator (extension_methods_anim.cpp).
    // obj active = Visible, its animator enabled, then the state StateName from its beginning (layer 0).
    static void Play(GameObject* obj, const std::string& StateName, bool Visible);
    // Animator enabled = mode (disabled, it freezes on its current pose).
    static void EnableAnimation(GameObject* obj, bool mode);
    static void EnableAnimation(const std::vector<Ref<GameObject>>& obj, bool mode);

    // Stops every tween of obj and deactivates it (the hand hint).
    static void HideHand(GameObject* obj);
    // Puts the object named "Reward Particle" at obj's world position and plays its particle system.
    static void PlayRewardParticle(GameObject* obj);
    // --- end of scene-object helpers ---
};

} // namespace sudsy
