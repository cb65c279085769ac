/*
 * Runs the configured calls of an event, and loads, checks and clones them. Loading fills the
 * binding list at once, resolves target and argument references in deferred steps, and last
 * compares a binding with its target's component, so that a mismatch is reported at load time.
 * Firing sends the bindings through Call and then runs the code listeners; a binding that cannot
 * be called is logged and the next one still gets its turn. The name GameObject is handled apart
 * from the component types in both phases.
 */
#include "platform/reflect/event.h"

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

constexpr const char* kObjectMethods[] = {"SetActive"};

// Only the first entry is compared, and Call answers whatever this accepts with SetActive. A
// second object method therefore needs changes here, in Call and in the bool check of
// CheckBinding, not just another name in the array.
bool IsObjectMethod(const std::string& component, const std::string& method) {
    return component == "GameObject" && method == kObjectMethods[0];
}

} // namespace

bool Event::Call(const EventBinding& binding, const Value& value) {
    GameObject* target = binding.target.get();
    if (!target) {
        Log::Error("Event call " + binding.component + "." + binding.method + ": its target object is gone");
        return false;
    }
    // The binding's own argument wins: one configured with 5 passes 5 even when the event fires
    // with 0.7, while one without an argument passes 0.7.
    const Value& argument = std::holds_alternative<std::monostate>(binding.argument) ? value : binding.argument;
    if (IsObjectMethod(binding.component, binding.method)) {
        // The condition tests whether the conversion gave a result, not the result itself, so a
        // converted false still reaches SetActive(false).
        if (auto on = detail::Convert<bool>(argument)) {
            target->SetActive(*on);
            return true;
        }
        Log::Error("Event call GameObject.SetActive on '" + target->Path() + "' needs true or false");
        return false;
    }
    Component* component = target->GetComponent(binding.component);
    if (!component) {
        Log::Error("Event call " + binding.component + "." + binding.method + ": '" + target->Path() + "' has no " +
                   binding.component);
        return false;
    }
    const MethodInfo* method = component->Type().Method(binding.method);
    if (!method) {
        Log::Error("Event call: " + binding.component + " has no method " + binding.method);
        return false;
    }
    std::string why;
    if (!method->call(*component, argument, why)) {
        Log::Error("Event call " + binding.component + "." + binding.method + " on '" + target->Path() + "': " + why);
        return false;
    }
    return true;
}

void Event::Invoke(const Value& value) {
    // Copies: a call may change this event (or destroy its owner).
    const auto bindings = m_bindings;
    // A listener added during a call first runs at the next firing, and one removed during a call
    // still runs in this one.
    const auto listeners = m_listeners;
    for (const auto& binding : bindings) {
        Call(binding, value);
    }
    for (const auto& listener : listeners) {
        listener(value);
    }
}

namespace {

// Plain values are stored at once, references only in a deferred step. The range test comes before
// the conversions, so 3000000000 is reported instead of being squeezed into an int. After an error
// `out` keeps what it held, which for a freshly loaded binding means no argument.
void LoadArgument(Value& out, const Json& j, LoadContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
    } else if (j.is_number() && !(j.is_number_integer() ? FitsInt(j) : FitsFloat(j))) {
        ctx.Error("the argument " + j.dump() + " is outside the range of an int or a float");
    } else if (j.is_number_integer()) {
        out = j.get<int>();
    } else if (j.is_number()) {
        out = j.get<float>();
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else if (j.is_object() && IsComponentRefShape(j) && !j.is_string()) {
        if (j.contains("component")) {
            // The step runs after this function has returned, so it holds its own copy of the JSON
            // but a reference to `out`, which must stay at its address until then.
            ctx.Defer([&out, j](LoadContext& c) { out = Ref<Component>(ResolveComponentRef(j, typeid(Component), c)); });
        } else {
            const std::string reference = j["object"].get<std::string>();
            ctx.Defer([&out, reference](LoadContext& c) { out = Ref<GameObject>(c.ResolveId(reference)); });
        }
    } else {
        ctx.Error("an event argument is a number, true/false, a string or {\"object\": \"#id\"}, got " + JsonKind(j));
    }
}

// Tells whether an argument of kind `given` may be configured for a method that takes `wanted`.
// None fits everywhere, because the event's value is passed instead when it fires. An Int fits a
// Float or a Bool, but a Float does not fit an Int. Object and Component fit each other here, as
// only the kinds are compared.
bool KindFits(ValueKind wanted, ValueKind given) {
    if (given == ValueKind::None || wanted == given) {
        return true;
    }
    switch (wanted) {
    case ValueKind::Float:
        return given == ValueKind::Int;
    case ValueKind::Bool:
        return given == ValueKind::Int;
    case ValueKind::Object:
    case ValueKind::Component:
        return given == ValueKind::Object || given == ValueKind::Component;
    default:
        return false;
    }
}

void CheckBinding(const EventBinding& binding, const std::string& targetRef, LoadContext& ctx) {
    GameObject* target = binding.target.get();
    if (!target) {
        return;
    }
    const ValueKind given = KindOf(binding.argument);
    // Handled before the registry lookup, since GameObject here means the target object itself and
    // not one of its components.
    if (binding.component == "GameObject") {
        if (!IsObjectMethod(binding.component, binding.method)) {
            ctx.Error("GameObject has no method '" + binding.method + "' (only SetActive)");
        } else if (!KindFits(ValueKind::Bool, given)) {
            ctx.Error("GameObject.SetActive takes true or false, not " + Describe(binding.argument));
        }
        return;
    }
    if (!TypeRegistry::Global().Find(binding.component)) {
        ctx.Error("unknown component type '" + binding.component + "'");
        return;
    }
    Component* component = target->GetComponent(binding.component);
    if (!component) {
        ctx.Error("object " + targetRef + " ('" + target->Path() + "') has no " + binding.component);
        return;
    }
    const MethodInfo* method = component->Type().Method(binding.method);
    if (!method) {
        ctx.Error("no method '" + binding.method + "' on " + binding.component);
        return;
    }
    // KindFits would refuse this case as well; testing it first gives the clearer message that no
    // argument is taken.
    if (method->argument == ValueKind::None && given != ValueKind::None) {
        ctx.Error(binding.component + "." + binding.method + " takes no argument, got " + Describe(binding.argument));
    } else if (!KindFits(method->argument, given)) {
        ctx.Error(binding.component + "." + binding.method + " takes " + KindName(method->argument) + ", got " +
                  Describe(binding.argument));
    }
    // Only a scene name written in the binding can be checked while loading; one that arrives as
    // the event's value is not known yet. Without a sceneExists callback the check is skipped.
    if (method->namesScene && ctx.sceneExists) {
        if (auto* scene = std::get_if<std::string>(&binding.argument); scene && !ctx.sceneExists(*scene)) {
            ctx.Error(binding.component + "." + binding.method + " names the scene \"" + *scene +
                      "\", which does not exist");
        }
    }
}

} // namespace

void FieldCodec<Event>::Load(Event& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a list of event bindings, got " + JsonKind(j));
        return;
    }
    out.Bindings().clear();
    // Sized once before the loop, because the deferred steps keep references to these elements and
    // a growing vector would leave them dangling. Clearing first makes each element start empty,
    // with no argument left from an earlier load.
    out.Bindings().resize(j.size());
    const std::string field = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        const Json& b = j[i];
        EventBinding& binding = out.Bindings()[i];
        if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("method") ||
            !b["method"].is_string()) {
            ctx.Error("a binding is {\"target\": \"#id\", \"component\": \"Type\", \"method\": \"Name\"}, got " +
                      JsonKind(b));
            // The malformed entry stays in the list as an empty binding, so the entries after it
            // keep their index.
            continue;
        }
        for (const auto& [key, value] : b.items()) {
            if (key != "target" && key != "component" && key != "method" && key != "arg") {
                ctx.Error("unknown binding key '" + key + "'");
            }
        }
        binding.method = b["method"].get<std::string>();
        binding.component = b.value("component", std::string("GameObject"));
        if (b.contains("arg")) {
            LoadArgument(binding.argument, b["arg"], ctx);
        }
        const std::string targetRef = b["target"].get<std::string>();
        ctx.Defer([&binding, targetRef](LoadContext& c) {
            binding.target = c.ResolveId(targetRef);
            // Runs after the argument's own fixup, which was deferred first.
            c.Defer([&binding, targetRef](LoadContext& c2) { CheckBinding(binding, targetRef, c2); });
        });
    }
    ctx.field = field;
}

// The bindings are copied whole, then the target and any object or component argument go through
// Remap; numbers, booleans and strings stay as copied. Listeners already on `dst` are left alone.
void FieldCodec<Event>::Copy(Event& dst, const Event& src, const CloneContext& clone) {
    // Code listeners belong to the original's code; only the configured bindings are copied.
    dst.Bindings() = src.Bindings();
    for (auto& binding : dst.Bindings()) {
        binding.target = clone.Remap(binding.target.get());
        if (auto* object = std::get_if<Ref<GameObject>>(&binding.argument)) {
            *object = clone.Remap(object->get());
        } else if (auto* component = std::get_if<Ref<Component>>(&binding.argument)) {
            *component = clone.Remap(component->get());
        }
    }
}

} // namespace sudsy
