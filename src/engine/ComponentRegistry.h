#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Easing.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

// The fields of one template component read as typed values, for a component kind's
// builder. A field that is missing gives the fallback. A field that is there but does not
// read as the type asked for gives the fallback too, and is reported on the engine log with
// the object, the component type and the field, so a broken template still loads.
//
// Text forms (docs/packages.md, "Component kinds"): numbers as written ("0.5", "-3",
// "1e-3"); flags "true"/"false" (or "1"/"0"); vectors and colours as a list of numbers
// "[x,y,z]" (commas or spaces, brackets optional); colours take 3 or 4 numbers (alpha 1);
// lists of texts and lists of records as JSON arrays.
class ReadyFields;

class ComponentFields {
public:
    ComponentFields(const TemplateComponent& component, Object& object, Object& root);
    // The fields of one record of a list of records (see records): on the same object and
    // tree, its steps after the build joining the component's.
    ComponentFields(const TemplateComponent& record, const ComponentFields& component)
        : component_(record),
          object_(component.object_),
          root_(component.root_),
          pending_(component.pending_) {}

    const TemplateComponent& component() const { return component_; }
    const std::string& type() const { return component_.type; }
    // The object the component goes on, and the root of the tree being instantiated.
    Object& object() const { return object_; }
    Object& root() const { return root_; }

    bool has(std::string_view name) const { return lookup(name) != nullptr; }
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
    // The same list without a copy, read once per text for the run.
    std::shared_ptr<const std::vector<std::string>> sharedTexts(std::string_view name) const;
    // A JSON array of objects, each read as the fields of a record (values as text, the way
    // the package builder keeps component fields); empty when missing.
    std::vector<TemplateComponent> records(std::string_view name) const;
    // The same list without a copy, read once per text for the run.
    std::shared_ptr<const std::vector<TemplateComponent>> sharedRecords(
        std::string_view name) const;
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
    // Not for builders: the values of the component's fields read before (made from the same
    // component), taken instead of reading the texts again.
    void setReady(const ReadyFields* ready) { ready_ = ready; }
    // Not for builders: where each of the `count` fields a declared kind lists stands among
    // the component's fields (-1: not there), found before for the kind this copy is built by.
    void setDeclared(const std::int32_t* places, std::size_t count) {
        declared_ = places;
        declaredCount_ = count;
    }
    // The places given by setDeclared when they are for `count` fields, nullptr otherwise;
    // taken by the first kind that asks, so that a builder handing these fields on to another
    // kind never gives it places worked out for its own.
    const std::int32_t* takeDeclaredPlaces(std::size_t count) const {
        const std::int32_t* places = declaredCount_ == count ? declared_ : nullptr;
        declared_ = nullptr;
        declaredCount_ = 0;
        return places;
    }
    // Not for builders: the next field asked for is the one at `place` (setDeclared's).
    void expect(std::int32_t place) const { last_ = static_cast<std::size_t>(place); }

private:
    // The field of that name (the first one), or nullptr. A builder mostly asks for the same
    // field twice in a row (has, then the value), so the last one found is tried first.
    const TemplateField* lookup(std::string_view name) const;
    const std::string* raw(std::string_view name) const {
        const TemplateField* f = lookup(name);
        return f ? &f->value : nullptr;
    }
    void report(std::string_view name, const std::string& value, std::string_view what) const;
    // A field read as a list of numbers: its text (nullptr when missing), how many numbers it
    // holds (-1 when it is no such list) and the first four.
    struct Numbers {
        const std::string* text;
        int count;
        float values[4];
    };
    Numbers firstNumbers(std::string_view name) const;
    template <int N>
    glm::vec<N, float> vector(std::string_view name, glm::vec<N, float> fallback) const;

    const TemplateComponent& component_;
    Object& object_;
    Object& root_;
    Pending* pending_ = nullptr;
    const ReadyFields* ready_ = nullptr;
    mutable const std::int32_t* declared_ = nullptr;
    mutable std::size_t declaredCount_ = 0;
    mutable std::size_t last_ = 0;
    mutable bool failed_ = false;
};

// The fields of one template component read once: what each field gives as a number, a whole
// number, a flag and a list of up to four numbers (with how many it holds), and its lists of
// texts and records once asked for. Every copy of a template reads its fields through the
// same values (ComponentFields::setReady); a field that does not read as what is asked is
// still reported at every read.
class ReadyFields {
public:
    explicit ReadyFields(const TemplateComponent& component);
    ReadyFields(ReadyFields&&) = default;
    ReadyFields& operator=(ReadyFields&&) = default;

    struct Field {
        float number = 0;
        int integer = 0;
        bool isNumber = false;
        bool isInteger = false;
        signed char flag = -1;  // 0 or 1; -1 when the text is no flag
        int count = -1;         // numbers in the list; -1 when the text is no list of numbers
        float values[4] = {};   // the first four of them
        mutable std::shared_ptr<const std::vector<std::string>> texts;
        mutable std::shared_ptr<const std::vector<TemplateComponent>> records;
        mutable bool textsRead = false;
        mutable bool recordsRead = false;
    };
    const Field& at(std::size_t index) const { return fields_[index]; }
    std::size_t size() const { return fields_.size(); }

private:
    std::vector<Field> fields_;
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

template <class T>
struct KindField;

// How a template's components become engine components. Each kind has a type name (the
// "type" of a template component), a builder that attaches the real component to the
// instantiated object from the template fields, and a describer that writes the component's
// fields back out. A type with no kind stays an engine::TemplateData carrying its fields, so
// game code can still read them.
//
// The engine's own kinds are registered when the registry is made (one per run, like every
// singleton); the other layers add theirs at their set-up, as one declaration of the
// kind's fields (declare, below), or with a builder and a describer of their own where the
// fields must be read before the behaviour is made:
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

    // A field of a declared kind, for tools and tests: its name, and a value it can take
    // other than the one the component has (in its text form; none when the field offers
    // none, as for references and hand-written readers).
    struct FieldInfo {
        std::string name;
        std::function<std::optional<std::string>(const Behaviour&)> other;
    };

    struct Kind {
        std::string type;
        std::type_index cls;
        Build build;
        Describe describe;
        // The declared fields, in the order they are read; empty for kinds added with add.
        std::vector<FieldInfo> fields = {};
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
    // Adds a kind declared as its list of fields (see KindField below): the builder attaches
    // a T and reads the fields in their order, the describer writes them in the same order,
    // and `built` (when given) runs once the fields are read.
    template <class T>
    void declare(std::string type, std::vector<KindField<T>> fields,
                 std::function<void(T&, const ComponentFields&)> built = nullptr);
    // The same for a behaviour that `make` attaches (one made other than by its default
    // constructor).
    template <class T>
    void declare(std::string type, std::function<T&(Object&)> make,
                 std::vector<KindField<T>> fields,
                 std::function<void(T&, const ComponentFields&)> built = nullptr);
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
    // The same with the kind found before (nullptr: the type has none), while stamp() has not
    // changed since.
    Behaviour& attach(Object& object, const ComponentFields& fields, const Kind* kind) const;

    // Changes whenever a kind is added or removed, and differs between registries: what was
    // found in the registry holds while its stamp stays.
    std::uint64_t stamp() const { return stamp_; }

    // The registry of this run (the runtime's, or the process's when none exists).
    static ComponentRegistry& shared();

private:
    std::vector<Kind> kinds_;
    std::uint64_t stamp_ = 0;
};

// The path of `object` below `root` ("a/b"; "" for the root itself), as objectAt reads it;
// the object's own name when it is not below `root`.
std::string objectPath(const Object& object, const Object& root);
// The path of an object below the root of its own tree.
std::string pathInTree(const Object& object);

// ---------------------------------------------------------------- declared kinds
//
// A kind declared as one list of fields, each a name and a member of the class (or a getter
// and a setter), read from the template and written back from the same declaration, so the
// two halves of a kind cannot drift apart:
//
//     kinds.declare<Panel>("UIPanel", {
//         kind::property<&Panel::depth, &Panel::setDepth>("depth"),
//         kind::field<&Panel::renderQueue>("renderQueue", kQueues),   // an enumeration
//         kind::field<&Panel::clipSoftness>("clipSoftness"),
//         kind::custom<Panel>("anchors", readAnchors, writeAnchors),   // a reader by hand
//     });
//
// A field that the template leaves out keeps the component's own default (its setter is not
// called). Fields are read in the order declared. The fields of a base class can be listed
// in a derived kind (kind::extend), and a field of a base-class member converts by itself.

// How values of one type are read from template fields and written back, and a value other
// than a given one (for the round-trip checks of tools and tests).
template <class V>
struct FieldCodec;

template <class V>
requires(std::integral<V> && !std::same_as<V, bool>) struct FieldCodec<V> {
    V read(const ComponentFields& f, std::string_view n, V fallback) const {
        return static_cast<V>(f.integer(n, static_cast<int>(fallback)));
    }
    void write(FieldWriter& out, std::string_view n, V v) const {
        out.integer(n, static_cast<long long>(v));
    }
    V other(V v) const { return static_cast<V>(v + 1); }
};
template <std::floating_point V>
struct FieldCodec<V> {
    V read(const ComponentFields& f, std::string_view n, V fallback) const {
        return static_cast<V>(f.number(n, static_cast<float>(fallback)));
    }
    void write(FieldWriter& out, std::string_view n, V v) const {
        out.number(n, static_cast<float>(v));
    }
    V other(V v) const { return v == V(0) ? V(0.5) : v * V(0.5); }
};
template <>
struct FieldCodec<bool> {
    bool read(const ComponentFields& f, std::string_view n, bool fallback) const {
        return f.flag(n, fallback);
    }
    void write(FieldWriter& out, std::string_view n, bool v) const { out.flag(n, v); }
    bool other(bool v) const { return !v; }
};
template <>
struct FieldCodec<std::string> {
    std::string read(const ComponentFields& f, std::string_view n,
                     const std::string& fallback) const {
        return f.text(n, fallback);
    }
    void write(FieldWriter& out, std::string_view n, const std::string& v) const { out.text(n, v); }
    std::string other(const std::string& v) const { return v + "x"; }
};
template <>
struct FieldCodec<glm::vec2> {
    glm::vec2 read(const ComponentFields& f, std::string_view n, glm::vec2 fallback) const {
        return f.vec2(n, fallback);
    }
    void write(FieldWriter& out, std::string_view n, const glm::vec2& v) const { out.vec2(n, v); }
    glm::vec2 other(glm::vec2 v) const { return v + glm::vec2(1.0f); }
};
template <>
struct FieldCodec<glm::vec3> {
    glm::vec3 read(const ComponentFields& f, std::string_view n, glm::vec3 fallback) const {
        return f.vec3(n, fallback);
    }
    void write(FieldWriter& out, std::string_view n, const glm::vec3& v) const { out.vec3(n, v); }
    glm::vec3 other(glm::vec3 v) const { return v + glm::vec3(1.0f); }
};
template <>
struct FieldCodec<glm::vec4> {
    glm::vec4 read(const ComponentFields& f, std::string_view n, glm::vec4 fallback) const {
        return f.vec4(n, fallback);
    }
    void write(FieldWriter& out, std::string_view n, const glm::vec4& v) const { out.vec4(n, v); }
    glm::vec4 other(glm::vec4 v) const { return v + glm::vec4(1.0f); }
};
template <>
struct FieldCodec<std::vector<float>> {
    std::vector<float> read(const ComponentFields& f, std::string_view n,
                            const std::vector<float>&) const {
        return f.numbers(n);
    }
    void write(FieldWriter& out, std::string_view n, const std::vector<float>& v) const {
        out.numbers(n, v);
    }
    std::vector<float> other(std::vector<float> v) const {
        v.push_back(1.0f);
        return v;
    }
};
template <>
struct FieldCodec<std::vector<std::string>> {
    std::vector<std::string> read(const ComponentFields& f, std::string_view n,
                                  const std::vector<std::string>&) const {
        return f.texts(n);
    }
    void write(FieldWriter& out, std::string_view n, const std::vector<std::string>& v) const {
        out.texts(n, v);
    }
    std::vector<std::string> other(std::vector<std::string> v) const {
        v.push_back("x");
        return v;
    }
};

template <>
struct FieldCodec<std::vector<int>> {
    std::vector<int> read(const ComponentFields& f, std::string_view n,
                          const std::vector<int>&) const {
        std::vector<int> out;
        for (float v : f.numbers(n)) out.push_back(static_cast<int>(v));
        return out;
    }
    void write(FieldWriter& out, std::string_view n, const std::vector<int>& v) const {
        out.numbers(n, std::vector<float>(v.begin(), v.end()));
    }
    std::vector<int> other(std::vector<int> v) const {
        v.push_back(1);
        return v;
    }
};
// An ease by the number the scripts pass (one outside the curves leaves the tween's default).
template <>
struct FieldCodec<Ease> {
    Ease read(const ComponentFields& f, std::string_view n, Ease fallback) const {
        return easeOrUnset(f.integer(n, static_cast<int>(fallback)));
    }
    void write(FieldWriter& out, std::string_view n, Ease v) const {
        out.integer(n, static_cast<int>(v));
    }
    Ease other(Ease v) const { return easeOrUnset(static_cast<int>(v) % (kEaseCount - 1) + 1); }
};

// A colour: 3 or 4 numbers (alpha 1 when left out), written as 4.
struct ColorCodec {
    glm::vec4 read(const ComponentFields& f, std::string_view n, glm::vec4 fallback) const {
        return f.color(n, fallback);
    }
    void write(FieldWriter& out, std::string_view n, const glm::vec4& v) const { out.vec4(n, v); }
    glm::vec4 other(glm::vec4 v) const { return v * 0.5f; }
};

// An enumeration by the names of its table (engine::Named).
template <class E>
struct EnumCodec {
    const Named<E>* table;
    std::size_t count;
    E read(const ComponentFields& f, std::string_view n, E fallback) const {
        if (auto v = find(f.text(n))) return *v;
        f.reject(n, "not one of the names this field takes");
        return fallback;
    }
    void write(FieldWriter& out, std::string_view n, E v) const {
        for (std::size_t i = 0; i < count; ++i)
            if (table[i].value == v) return out.text(n, table[i].name);
        out.text(n, "?");
    }
    E other(E v) const {
        for (std::size_t i = 0; i < count; ++i)
            if (table[i].value == v) return table[(i + 1) % count].value;
        return count > 0 ? table[0].value : v;
    }
    std::optional<E> find(const std::string& text) const {
        for (std::size_t i = 0; i < count; ++i)
            if (text == table[i].name || text == std::to_string(static_cast<int>(table[i].value)))
                return table[i].value;
        return std::nullopt;
    }
};

// One field of a declared kind of class T.
template <class T>
struct KindField {
    using Read = std::function<void(T&, const ComponentFields&)>;
    using Write = std::function<void(const T&, FieldWriter&)>;
    using Other = std::function<std::optional<std::string>(const T&)>;

    std::string name;
    Read read;
    Write write;
    Other other = nullptr;
    // The read does nothing unless the component has a field of this name (as every field
    // made by field, property, object, component and objects), so a copy whose template has
    // none may leave it out.
    bool byName = false;

    KindField(std::string name_, Read read_, Write write_, Other other_ = nullptr)
        : name(std::move(name_)),
          read(std::move(read_)),
          write(std::move(write_)),
          other(std::move(other_)) {}

    // A field of a base class serves its derived classes.
    template <class B>
    requires(std::derived_from<T, B> && !std::same_as<T, B>) KindField(const KindField<B>& base)
        : name(base.name),
          read([r = base.read](T& t, const ComponentFields& f) { r(t, f); }),
          write([w = base.write](const T& t, FieldWriter& out) { w(t, out); }),
          other(base.other ? Other([o = base.other](const T& t) { return o(t); }) : nullptr),
          byName(base.byName) {}
};

template <class T>
using KindFields = std::vector<KindField<T>>;

// A codec for values of type V (as FieldCodec<V>): read, write and a value other than one.
template <class Codec, class V>
concept CodecOf = requires(const Codec& c, const ComponentFields& f, FieldWriter& out, const V& v) {
    { c.read(f, std::string_view(), v) } -> std::convertible_to<V>;
    c.write(out, std::string_view(), v);
    { c.other(v) } -> std::convertible_to<V>;
};

// A list of records of type R (a JSON array of objects, as ComponentFields::records reads
// it), each read and written by the declared fields of R in their order. A record's field
// that does not read is reported as any field is, and keeps R's default. The other value
// is the list with one more default record.
template <class R>
struct RecordsCodec {
    std::shared_ptr<const KindFields<R>> fields;

    std::vector<R> read(const ComponentFields& f, std::string_view n, const std::vector<R>&) const {
        std::vector<R> out;
        const auto records = f.sharedRecords(n);
        out.reserve(records->size());
        for (const TemplateComponent& record : *records) {
            const ComponentFields rf(record, f);
            R& r = out.emplace_back();
            for (const KindField<R>& field : *fields) field.read(r, rf);
        }
        return out;
    }
    void write(FieldWriter& out, std::string_view n, const std::vector<R>& v) const {
        std::vector<std::vector<TemplateField>> records;
        records.reserve(v.size());
        for (const R& r : v) {
            FieldWriter w;
            for (const KindField<R>& field : *fields) field.write(r, w);
            records.push_back(w.take());
        }
        out.records(n, records);
    }
    std::vector<R> other(std::vector<R> v) const {
        v.emplace_back();
        return v;
    }
};

namespace kind {

namespace detail {

template <class M>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Class = C;
    using Value = V;
};

template <class F>
struct GetterOf;
template <class C, class R>
struct GetterOf<R (C::*)() const> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
template <class C, class R>
struct GetterOf<R (C::*)() const noexcept> : GetterOf<R (C::*)() const> {};
// A function of the object serves as a getter too (for overloaded names).
template <class C, class R>
struct GetterOf<R (*)(const C&)> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};

template <auto Set, class C, class V>
void set(C& c, V v) {
    if constexpr (std::is_member_function_pointer_v<decltype(Set)>)
        (c.*Set)(std::move(v));
    else
        Set(c, std::move(v));
}

template <auto Get, class C>
decltype(auto) get(const C& c) {
    if constexpr (std::is_member_function_pointer_v<decltype(Get)>)
        return (c.*Get)();
    else
        return Get(c);
}

template <class R>
struct RefTarget;
template <class B>
struct RefTarget<Ref<B>> {
    using Type = B;
};

template <class Codec, class V>
std::string textOf(const Codec& codec, const V& v) {
    FieldWriter out;
    codec.write(out, "v", v);
    return out.fields().empty() ? std::string() : out.fields().front().value;
}

template <class C>
KindField<C> byName(KindField<C> field) {
    field.byName = true;
    return field;
}

// A field read with `get`, written with `set`, through `codec`.
template <class C, class V, class Codec, class Get, class Set>
KindField<C> make(std::string name, Codec codec, Get get, Set set) {
    auto read = [codec, get, set, name](C& c, const ComponentFields& f) {
        if (f.has(name)) set(c, codec.read(f, name, get(static_cast<const C&>(c))));
    };
    auto write = [codec, get, name](const C& c, FieldWriter& out) {
        codec.write(out, name, get(c));
    };
    auto other = [codec, get](const C& c) -> std::optional<std::string> {
        return textOf(codec, codec.other(get(c)));
    };
    return byName(KindField<C>(std::move(name), read, write, other));
}

}  // namespace detail

// A data member, read and written as its type (FieldCodec), or as an enumeration by names.
template <auto M>
auto field(std::string name) {
    using C = typename detail::MemberOf<decltype(M)>::Class;
    using V = typename detail::MemberOf<decltype(M)>::Value;
    return detail::make<C, V>(
        std::move(name), FieldCodec<V>{}, [](const C& c) -> const V& { return c.*M; },
        [](C& c, V v) { c.*M = std::move(v); });
}
template <auto M, class E, std::size_t N>
auto field(std::string name, const Named<E> (&table)[N]) {
    using C = typename detail::MemberOf<decltype(M)>::Class;
    return detail::make<C, E>(
        std::move(name), EnumCodec<E>{table, N}, [](const C& c) { return c.*M; },
        [](C& c, E v) { c.*M = v; });
}
// A data member of a type that reads as V and is set from a V (a value wrapped so that
// setting it is noticed, as a collider's shape), read and written as V.
template <auto M, class V>
requires std::convertible_to<const typename detail::MemberOf<decltype(M)>::Value&, const V&> auto
field(std::string name) {
    using C = typename detail::MemberOf<decltype(M)>::Class;
    return detail::make<C, V>(
        std::move(name), FieldCodec<V>{},
        [](const C& c) -> V { return static_cast<const V&>(c.*M); },
        [](C& c, V v) { c.*M = std::move(v); });
}
// A data member read and written through a codec of its own (a CodecOf its type).
template <auto M, class Codec>
requires CodecOf<Codec, typename detail::MemberOf<decltype(M)>::Value>
auto field(std::string name, Codec codec) {
    using C = typename detail::MemberOf<decltype(M)>::Class;
    using V = typename detail::MemberOf<decltype(M)>::Value;
    return detail::make<C, V>(
        std::move(name), std::move(codec), [](const C& c) -> const V& { return c.*M; },
        [](C& c, V v) { c.*M = std::move(v); });
}
// A colour member (3 or 4 numbers).
template <auto M>
auto color(std::string name) {
    using C = typename detail::MemberOf<decltype(M)>::Class;
    return detail::make<C, glm::vec4>(
        std::move(name), ColorCodec{}, [](const C& c) { return c.*M; },
        [](C& c, glm::vec4 v) { c.*M = v; });
}

// A value read through a const getter and written through a setter (a member function
// taking the value, or any callable taking the object and the value).
template <auto Get, auto Set>
auto property(std::string name) {
    using C = typename detail::GetterOf<decltype(Get)>::Class;
    using V = typename detail::GetterOf<decltype(Get)>::Value;
    return detail::make<C, V>(
        std::move(name), FieldCodec<V>{}, [](const C& c) -> V { return detail::get<Get>(c); },
        [](C& c, V v) { detail::set<Set>(c, std::move(v)); });
}
template <auto Get, auto Set, class E, std::size_t N>
auto property(std::string name, const Named<E> (&table)[N]) {
    using C = typename detail::GetterOf<decltype(Get)>::Class;
    return detail::make<C, E>(
        std::move(name), EnumCodec<E>{table, N},
        [](const C& c) -> E { return detail::get<Get>(c); },
        [](C& c, E v) { detail::set<Set>(c, std::move(v)); });
}
template <auto Get, auto Set, class Codec>
requires CodecOf<Codec, typename detail::GetterOf<decltype(Get)>::Value>
auto property(std::string name, Codec codec) {
    using C = typename detail::GetterOf<decltype(Get)>::Class;
    using V = typename detail::GetterOf<decltype(Get)>::Value;
    return detail::make<C, V>(
        std::move(name), std::move(codec), [](const C& c) -> V { return detail::get<Get>(c); },
        [](C& c, V v) { detail::set<Set>(c, std::move(v)); });
}
template <auto Get, auto Set>
auto colorProperty(std::string name) {
    using C = typename detail::GetterOf<decltype(Get)>::Class;
    return detail::make<C, glm::vec4>(
        std::move(name), ColorCodec{}, [](const C& c) -> glm::vec4 { return detail::get<Get>(c); },
        [](C& c, glm::vec4 v) { detail::set<Set>(c, std::move(v)); });
}

// A member naming another object of the tree by its path ("a/b"; "" for the root).
template <auto M>
requires std::same_as<typename detail::MemberOf<decltype(M)>::Value, Ref<Object>>
auto object(std::string name) {
    using C = typename detail::MemberOf<decltype(M)>::Class;
    return detail::byName(KindField<C>(
        name,
        [name](C& c, const ComponentFields& f) {
            if (f.has(name)) c.*M = f.objectAt(f.text(name));
        },
        [name](const C& c, FieldWriter& out) {
            if (const Object* o = (c.*M).get()) out.text(name, pathInTree(*o));
        }));
}

// A member naming a component of class B by the path of its object; it is set once the whole
// tree is built (the component may come later in the template).
template <auto M>
auto component(std::string name) {
    using C = typename detail::MemberOf<decltype(M)>::Class;
    using B = typename detail::RefTarget<typename detail::MemberOf<decltype(M)>::Value>::Type;
    return detail::byName(KindField<C>(
        name,
        [name](C& c, const ComponentFields& f) {
            if (!f.has(name)) return;
            Object* at = f.objectAt(f.text(name));
            if (at == nullptr) return;
            Ref<C> self(&c);
            Ref<Object> target(at);
            f.afterBuild([self, target] {
                if (self && target) (self.get()->*M) = target->template getBehaviour<B>();
            });
        },
        [name](const C& c, FieldWriter& out) {
            if (const B* b = (c.*M).get()) out.text(name, pathInTree(b->object()));
        }));
}

// A list of objects of the tree by their paths.
template <auto M>
auto objects(std::string name) {
    using C = typename detail::MemberOf<decltype(M)>::Class;
    return detail::byName(KindField<C>(
        name,
        [name](C& c, const ComponentFields& f) {
            if (!f.has(name)) return;
            (c.*M).clear();
            for (const std::string& path : f.texts(name))
                if (Object* o = f.objectAt(path)) (c.*M).emplace_back(o);
        },
        [name](const C& c, FieldWriter& out) {
            std::vector<std::string> paths;
            for (const auto& o : c.*M)
                if (o) paths.push_back(pathInTree(*o));
            out.texts(name, paths);
        }));
}

// A field read and written by hand (it may read and write several template fields).
template <class C>
KindField<C> custom(std::string name, typename KindField<C>::Read read,
                    typename KindField<C>::Write write) {
    return KindField<C>(std::move(name), std::move(read), std::move(write));
}

// A list of records of type R, each with the fields given (RecordsCodec), for field or
// property:
//
//     kind::field<&Player::clips>("clips", kind::records<Clip>({
//         kind::field<&Clip::name>("name"), kind::field<&Clip::length>("length")}))
template <class R>
RecordsCodec<R> records(KindFields<R> fields) {
    return RecordsCodec<R>{std::make_shared<const KindFields<R>>(std::move(fields))};
}

// A field the description leaves out while it would write `text` (as the value a template
// that leaves the field out gives), to keep descriptions short.
template <class C>
KindField<C> omittedAt(std::string text, KindField<C> field) {
    field.write = [write = std::move(field.write), text = std::move(text)](const C& c,
                                                                           FieldWriter& out) {
        FieldWriter one;
        write(c, one);
        if (one.fields().size() == 1 && one.fields().front().value == text) return;
        for (TemplateField& f : one.take()) out.text(f.name, f.value);
    };
    return field;
}

// The fields of a part the component reaches (`part` gives it from the component), read into
// and written from that part, as fields of the component.
template <class C, class P, class Part>
requires std::is_invocable_r_v<P&, const Part&, const C&> KindFields<C> through(
    Part part, const KindFields<P>& fields) {
    KindFields<C> out;
    for (const KindField<P>& f : fields) {
        auto other = f.other ? typename KindField<C>::Other(
                                   [part, o = f.other](const C& c) { return o(part(c)); })
                             : nullptr;
        out.emplace_back(
            f.name, [part, r = f.read](C& c, const ComponentFields& in) { r(part(c), in); },
            [part, w = f.write](const C& c, FieldWriter& w2) { w(part(c), w2); }, std::move(other));
        out.back().byName = f.byName;
    }
    return out;
}

// A field of older templates that the kind turns into its current settings once read: it is
// written as it stands after that, not as the template gave it, so it offers no value to
// check a round trip with.
template <class C>
KindField<C> converted(KindField<C> field) {
    field.other = nullptr;
    return field;
}

// The fields of a base class followed by the class's own.
template <class T, class B>
KindFields<T> extend(const KindFields<B>& base, KindFields<T> own) {
    KindFields<T> all(base.begin(), base.end());
    for (auto& f : own) all.push_back(std::move(f));
    return all;
}

}  // namespace kind

template <class T>
void ComponentRegistry::declare(std::string type, std::vector<KindField<T>> fields,
                                std::function<void(T&, const ComponentFields&)> built) {
    declare<T>(
        std::move(type), [](Object& o) -> T& { return o.addBehaviour<T>(); }, std::move(fields),
        std::move(built));
}

template <class T>
void ComponentRegistry::declare(std::string type, std::function<T&(Object&)> make,
                                std::vector<KindField<T>> fields,
                                std::function<void(T&, const ComponentFields&)> built) {
    static_assert(std::is_base_of_v<Behaviour, T>, "a component kind is a Behaviour");
    auto shared = std::make_shared<const std::vector<KindField<T>>>(std::move(fields));
    Build b = [shared, make = std::move(make), built = std::move(built)](
                  Object& o, const ComponentFields& f) -> Behaviour& {
        T& t = make(o);
        // A copy of a template asset knows where each field stands: one its template lacks is
        // left out, and one it has is found without a search.
        const std::int32_t* places = f.takeDeclaredPlaces(shared->size());
        for (std::size_t i = 0; i < shared->size(); ++i) {
            const KindField<T>& field = (*shared)[i];
            if (places != nullptr && field.byName) {
                if (places[i] < 0) continue;
                f.expect(places[i]);
            }
            field.read(t, f);
        }
        if (built) built(t, f);
        return t;
    };
    Describe d = [shared](const Behaviour& c, FieldWriter& out) {
        for (const KindField<T>& field : *shared) field.write(static_cast<const T&>(c), out);
    };
    std::vector<FieldInfo> infos;
    for (const KindField<T>& field : *shared) {
        std::function<std::optional<std::string>(const Behaviour&)> other;
        if (field.other)
            other = [o = field.other](const Behaviour& c) { return o(static_cast<const T&>(c)); };
        infos.push_back(FieldInfo{field.name, std::move(other)});
    }
    addKind(Kind{std::move(type), std::type_index(typeid(T)), std::move(b), std::move(d),
                 std::move(infos)});
}

// The type name and fields of a live component, as the tree dump and snapshots show it: a
// registered kind's type and its describer's fields; a TemplateData's type and its fields; any
// other behaviour's class name with no fields.
TemplateComponent describeComponent(const Behaviour& behaviour);

}  // namespace engine
