#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

class GameObject;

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
    // --- end of tween wrappers ---
};

} // namespace sudsy
