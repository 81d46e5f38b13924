#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"

namespace engine {

class Object;

// The fields of one template component read as typed values, for a component kind's
// builder. A field that is missing gives the fallback. A field that is there but does not
// read as the type asked for gives the fallback too, and is reported on the engine log with
// the object, the component type and the field, so a broken template still loads.
//
// Text forms (docs/packages.md, "Component kinds"): numbers as written ("0.5", "-3",
// "1e-3"); flags "true"/"false" (or "1"/"0"); vectors and colours as a list of numbers
// "[x,y,z]" (commas or spaces, brackets optional); colours take 3 or 4 numbers (alpha 1);
// lists of texts and lists of records as JSON arrays.
class ComponentFields {
public:
    ComponentFields(const TemplateComponent& component, Object& object, Object& root);

    const TemplateComponent& component() const { return component_; }
    const std::string& type() const { return component_.type; }
    // The object the component goes on, and the root of the tree being instantiated.
    Object& object() const { return object_; }
    Object& root() const { return root_; }

    bool has(std::string_view name) const { return component_.field(name) != nullptr; }
    std::string text(std::string_view name, std::string_view fallback = {}) const;
    float number(std::string_view name, float fallback = 0.0f) const;
    int integer(std::string_view name, int fallback = 0) const;
    bool flag(std::string_view name, bool fallback = false) const;
    glm::vec2 vec2(std::string_view name, glm::vec2 fallback = glm::vec2(0.0f)) const;
    glm::vec3 vec3(std::string_view name, glm::vec3 fallback = glm::vec3(0.0f)) const;
    glm::vec4 vec4(std::string_view name, glm::vec4 fallback = glm::vec4(0.0f)) const;
    glm::vec4 color(std::string_view name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    // Any count of numbers; empty when missing.
    std::vector<float> numbers(std::string_view name) const;
    // A JSON array of texts; empty when missing.
    std::vector<std::string> texts(std::string_view name) const;
    // A JSON array of objects, each read as the fields of a record (values as text, the way
    // the package builder keeps component fields); empty when missing.
    std::vector<TemplateComponent> records(std::string_view name) const;
    // An object of the tree being instantiated by its path below the root ("a/b"); the root
    // itself for "" or "."; reported and nullptr when missing. Objects of the tree all exist
    // before the first component is built.
    Object* objectAt(std::string_view path) const;

    // Reports a field that is there but cannot be used, with the reason, the way a field of
    // the wrong type is reported ("... field <name> = "<value>": <why>").
    void reject(std::string_view name, std::string_view why) const;

    // Runs once every component of the tree has been built (for references to components
    // on other objects of the tree), in the order of asking.
    void afterBuild(std::function<void()> fn) const;

    // True once any field failed to read.
    bool failed() const { return failed_; }

    // Not for builders: the steps afterBuild collected.
    using Pending = std::vector<std::function<void()>>;
    void setPending(Pending* pending) { pending_ = pending; }

private:
    const std::string* raw(std::string_view name) const { return component_.field(name); }
    void report(std::string_view name, const std::string& value, std::string_view what) const;

    const TemplateComponent& component_;
    Object& object_;
    Object& root_;
    Pending* pending_ = nullptr;
    mutable bool failed_ = false;
};

// An enumeration in template fields: each value with its name. A field names a value by its
// name (or its number); enumField reads one, reporting a field that names none (the fallback
// then), enumName writes one.
template <class E>
struct Named {
    E value;
    const char* name;
};

template <class E, std::size_t N>
std::optional<E> enumValue(const std::string& text, const Named<E> (&table)[N]) {
    for (const auto& n : table) {
        if (text == n.name || text == std::to_string(static_cast<int>(n.value))) return n.value;
    }
    return std::nullopt;
}

template <class E, std::size_t N>
E enumField(const ComponentFields& f, std::string_view field, const Named<E> (&table)[N],
            E fallback) {
    if (!f.has(field)) return fallback;
    if (auto v = enumValue(f.text(field), table)) return *v;
    f.reject(field, "not one of the names this field takes");
    return fallback;
}

template <class E, std::size_t N>
const char* enumName(E value, const Named<E> (&table)[N]) {
    for (const auto& n : table)
        if (n.value == value) return n.name;
    return "?";
}

// Writes a live component's fields back in the text forms ComponentFields reads, for the
// tree dump and for snapshots: what a builder reads, a describer writes.
class FieldWriter {
public:
    void text(std::string_view name, std::string_view value);
    void number(std::string_view name, float value);
    void integer(std::string_view name, long long value);
    void flag(std::string_view name, bool value);
    void vec2(std::string_view name, const glm::vec2& v);
    void vec3(std::string_view name, const glm::vec3& v);
    void vec4(std::string_view name, const glm::vec4& v);
    void numbers(std::string_view name, const std::vector<float>& values);
    void texts(std::string_view name, const std::vector<std::string>& values);
    void records(std::string_view name, const std::vector<std::vector<TemplateField>>& records);

    const std::vector<TemplateField>& fields() const { return fields_; }
    std::vector<TemplateField> take() { return std::move(fields_); }

private:
    std::vector<TemplateField> fields_;
};

// How a template's components become engine components. Each kind has a type name (the
// "type" of a template component), a builder that attaches the real component to the
// instantiated object from the template fields, and a describer that writes the component's
// fields back out. A type with no kind stays an engine::TemplateData carrying its fields, so
// game code can still read them.
//
// The engine's own kinds are registered when the registry is made (one per run, like every
// singleton); the other layers add theirs at their set-up:
//
//     auto& kinds = engine::ComponentRegistry::shared();
//     kinds.add<Widget>("Widget",
//         [](engine::Object& o, const engine::ComponentFields& f) -> Widget& {
//             auto& w = o.addBehaviour<Widget>();
//             w.depth = f.integer("depth");
//             return w;
//         },
//         [](const Widget& w, engine::FieldWriter& out) { out.integer("depth", w.depth); });
//
// The builder attaches exactly one behaviour of the registered class (it may also set up
// what the component needs on the object) and the describer is found by that class.
class ComponentRegistry {
public:
    using Build = std::function<Behaviour&(Object&, const ComponentFields&)>;
    using Describe = std::function<void(const Behaviour&, FieldWriter&)>;

    struct Kind {
        std::string type;
        std::type_index cls;
        Build build;
        Describe describe;
    };

    ComponentRegistry();

    // Adds a kind for behaviours of class T. A type name or a class registered twice is a
    // programming error (std::logic_error).
    template <class T>
    void add(std::string type, std::function<T&(Object&, const ComponentFields&)> build,
             std::function<void(const T&, FieldWriter&)> describe) {
        static_assert(std::is_base_of_v<Behaviour, T>, "a component kind is a Behaviour");
        Build b = [build = std::move(build)](Object& o, const ComponentFields& f) -> Behaviour& {
            return build(o, f);
        };
        Describe d = [describe = std::move(describe)](const Behaviour& c, FieldWriter& w) {
            if (describe) describe(static_cast<const T&>(c), w);
        };
        addKind(Kind{std::move(type), std::type_index(typeid(T)), std::move(b), std::move(d)});
    }
    void addKind(Kind kind);
    void remove(std::string_view type);

    bool contains(std::string_view type) const { return find(type) != nullptr; }
    const Kind* find(std::string_view type) const;
    // The kind whose class is exactly the behaviour's class; nullptr for other behaviours.
    const Kind* kindOf(const Behaviour& behaviour) const;
    std::vector<std::string> types() const;

    // Attaches the component a template names to `object`: the kind's builder, or an
    // engine::TemplateData when the type has no kind.
    Behaviour& attach(Object& object, const ComponentFields& fields) const;

    // The registry of this run (the runtime's, or the process's when none exists).
    static ComponentRegistry& shared();

private:
    std::vector<Kind> kinds_;
};

// The path of `object` below `root` ("a/b"; "" for the root itself), as objectAt reads it;
// the object's own name when it is not below `root`.
std::string objectPath(const Object& object, const Object& root);

// The type name and fields of a live component, as the tree dump and snapshots show it: a
// registered kind's type and its describer's fields; a TemplateData's type and its fields; any
// other behaviour's class name with no fields.
TemplateComponent describeComponent(const Behaviour& behaviour);

}  // namespace engine
