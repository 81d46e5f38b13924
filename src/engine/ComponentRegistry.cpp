/*
 * Turns the text fields of template components into live behaviours, and behaviours back into text
 * fields. attach looks up the kind of a component's type and runs its builder, which reads typed
 * values through ComponentFields; a component of no registered kind is kept as TemplateData. A
 * field that does not read is logged, marks the reader as failed and gives the fallback, so one
 * bad value does not stop a build. In the other direction describeComponent finds the kind by
 * class and lets it write through FieldWriter, in forms that the readers here accept.
 */
#include "engine/ComponentRegistry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/MotionKinds.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Physics.h"
#include "engine/RenderKinds.h"
#include "engine/TemplateData.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Gives a view into the same text, empty when it holds nothing but white space; the text must
// outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
    s = trim(s);
    // from_chars takes a leading minus but no plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan", which no field may hold.
        if (!std::isfinite(v)) return false;
    }
    out = v;
    return true;
}

// "[1, 2, 3]", "1,2,3" or "1 2 3": each number to `add`, in order, until one does not read.
template <class Add>
bool forEachNumber(std::string_view s, Add add) {
    s = trim(s);
    if (!s.empty() && s.front() == '[') {
        // A lone "[" fails here too, so size() - 2 below cannot wrap around.
        if (s.back() != ']') return false;
        s = s.substr(1, s.size() - 2);
    }
    s = trim(s);
    // An empty text and "[]" are lists of no numbers and succeed. On a failure further on, `add`
    // has already had the numbers before it, so callers must drop what they gathered.
    while (!s.empty()) {
        std::size_t cut = s.find_first_of(", \t\n\r");
        const std::string_view item = s.substr(0, cut);
        float v = 0;
        if (!parseNumber(item, v)) return false;
        add(v);
        if (cut == std::string_view::npos) break;
        s = s.substr(cut);
        // One comma at most between two numbers, with any white space around it.
        s = trim(s);
        if (!s.empty() && s.front() == ',') {
            s = trim(s.substr(1));
            // "1," ends in a comma with no number after it and is refused. "1,,2" fails on the
            // next turn, where the second comma leaves an empty item.
            if (s.empty()) return false;
        }
    }
    return true;
}

bool parseNumbers(std::string_view s, std::vector<float>& out) {
    out.clear();
    return forEachNumber(s, [&out](float v) { out.push_back(v); });
}

std::string formatNumber(float v) {
    if (v == 0.0f) return "0";  // no "-0"
    // The shortest text that reads back as the same float: 0.1f gives "0.1".
    return fmt::format("{}", v);
}

// A string gives its bare text without quotes, any other value its compact JSON, so a nested list
// can be read later as a field of its own. Invalid UTF-8 inside a dumped value is replaced, where
// dump would otherwise throw.
std::string jsonFieldText(const json& v) {
    return v.is_string() ? v.get<std::string>()
                         : v.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string demangle(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

}  // namespace

// ---------------------------------------------------------------- ComponentFields

ComponentFields::ComponentFields(const TemplateComponent& component, Object& object, Object& root)
    : component_(component), object_(object), root_(root) {}

const TemplateField* ComponentFields::lookup(std::string_view name) const {
    const std::vector<TemplateField>& fields = component_.fields;
    // The field found last is tried first, since a reader often asks for the same name twice in a
    // row (has, then flag). last_ also serves as the index into the ready fields, so it must stand
    // at the found field whenever this returns one.
    if (last_ < fields.size() && fields[last_].name == name) return &fields[last_];
    // Searched from the front, so the first of two fields with the same name is the one found.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name) {
            last_ = i;
            return &fields[i];
        }
    }
    return nullptr;
}

void ComponentFields::report(std::string_view name, const std::string& value,
                             std::string_view what) const {
    // Only marks and logs: the caller still has to return its fallback.
    failed_ = true;
    Log::warn("template object \"{}\", component {}: field {} = \"{}\" is not {}", object_.name(),
              component_.type, name, value, what);
}

// For a value that reads well but that a builder cannot accept; it fetches the text itself, and a
// field that is not there is logged as empty.
void ComponentFields::reject(std::string_view name, std::string_view why) const {
    const std::string* v = raw(name);
    failed_ = true;
    Log::warn("template object \"{}\", component {}: field {} = \"{}\": {}", object_.name(),
              component_.type, name, v ? *v : std::string(), why);
}

std::string ComponentFields::text(std::string_view name, std::string_view fallback) const {
    const std::string* v = raw(name);
    return v ? *v : std::string(fallback);
}

float ComponentFields::number(std::string_view name, float fallback) const {
    const std::string* v = raw(name);
    if (!v) return fallback;
    if (ready_ != nullptr) {
        // The lookup has just left last_ at this field, and ready fields stand in the order of the
        // component's, so one index serves both.
        const ReadyFields::Field& r = ready_->at(last_);
        if (r.isNumber) return r.number;
        report(name, *v, "a number");
        return fallback;
    }
    float out = 0;
    if (parseNumber(*v, out)) return out;
    report(name, *v, "a number");
    return fallback;
}

int ComponentFields::integer(std::string_view name, int fallback) const {
    const std::string* v = raw(name);
    if (!v) return fallback;
    if (ready_ != nullptr) {
        const ReadyFields::Field& r = ready_->at(last_);
        if (r.isInteger) return r.integer;
        report(name, *v, "a whole number");
        return fallback;
    }
    int out = 0;
    if (parseNumber(*v, out)) return out;
    report(name, *v, "a whole number");
    return fallback;
}

namespace {

// "true"/"1" and "false"/"0", with white space around; -1 for any other text.
signed char flagOf(std::string_view text) {
    const std::string_view t = trim(text);
    if (t == "true" || t == "1") return 1;
    if (t == "false" || t == "0") return 0;
    return -1;
}

// A list of numbers: how many it holds (-1 when the text is none) and the first four.
struct FirstNumbers {
    int count = 0;
    float values[4] = {};
};
FirstNumbers readFirstNumbers(std::string_view text) {
    FirstNumbers out;
    const bool read = forEachNumber(text, [&](float v) {
        // Counting goes on past the four kept values, so a list of five is told from one of four
        // and refused as a vec4.
        if (out.count < 4) out.values[out.count] = v;
        ++out.count;
    });
    // Numbers read before the bad one must not pass for a shorter list: "1 2 x" counts as -1, not
    // 2.
    if (!read) out.count = -1;
    return out;
}

}  // namespace

bool ComponentFields::flag(std::string_view name, bool fallback) const {
    const std::string* v = raw(name);
    if (!v) return fallback;
    // Both ways give 1, 0 or -1, and only -1, a text that is no flag, is reported.
    const signed char f = ready_ != nullptr ? ready_->at(last_).flag : flagOf(*v);
    if (f >= 0) return f == 1;
    report(name, *v, "true or false");
    return fallback;
}

ComponentFields::Numbers ComponentFields::firstNumbers(std::string_view name) const {
    const std::string* v = raw(name);
    // A null text means the field is absent, which callers answer with the fallback and no
    // warning; a text with count -1 is there but does not read, which they report.
    if (!v) return {nullptr, -1, {}};
    if (ready_ != nullptr) {
        const ReadyFields::Field& r = ready_->at(last_);
        return {v, r.count, {r.values[0], r.values[1], r.values[2], r.values[3]}};
    }
    const FirstNumbers n = readFirstNumbers(*v);
    return {v, n.count, {n.values[0], n.values[1], n.values[2], n.values[3]}};
}

template <int N>
glm::vec<N, float> ComponentFields::vector(std::string_view name,
                                           glm::vec<N, float> fallback) const {
    const Numbers n = firstNumbers(name);
    if (n.text == nullptr) return fallback;
    // The count must match exactly: "1 2" for a vec3 is reported and gives the whole fallback, not
    // a vector filled in part.
    if (n.count != N) {
        report(name, *n.text,
               N == 2   ? "a list of 2 numbers"
               : N == 3 ? "a list of 3 numbers"
                        : "a list of 4 numbers");
        return fallback;
    }
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = n.values[i];
    return out;
}

glm::vec2 ComponentFields::vec2(std::string_view name, glm::vec2 fallback) const {
    return vector<2>(name, fallback);
}

glm::vec3 ComponentFields::vec3(std::string_view name, glm::vec3 fallback) const {
    return vector<3>(name, fallback);
}

glm::vec4 ComponentFields::vec4(std::string_view name, glm::vec4 fallback) const {
    return vector<4>(name, fallback);
}

glm::vec4 ComponentFields::color(std::string_view name, glm::vec4 fallback) const {
    const Numbers n = firstNumbers(name);
    if (n.text == nullptr) return fallback;
    // Three numbers are an opaque colour: "[1, 0.5, 0]" gives (1, 0.5, 0, 1).
    if (n.count == 3 || n.count == 4)
        return {n.values[0], n.values[1], n.values[2], n.count == 4 ? n.values[3] : 1.0f};
    report(name, *n.text, "a colour (3 or 4 numbers)");
    return fallback;
}

std::vector<float> ComponentFields::numbers(std::string_view name) const {
    const std::string* v = raw(name);
    if (!v) return {};
    std::vector<float> out;
    // Read from the text even when ready fields exist, as those keep no more than the first four
    // numbers.
    if (parseNumbers(*v, out)) return out;
    report(name, *v, "a list of numbers");
    return {};
}

std::vector<std::string> ComponentFields::texts(std::string_view name) const {
    // The shared list is never null (an empty one stands in), so it can be copied without a check.
    return *sharedTexts(name);
}

namespace {

// A text read as a list of records; none when it is not one.
std::shared_ptr<const std::vector<TemplateComponent>> parseRecords(const std::string& text) {
    // With exceptions off, malformed JSON gives a discarded value, which is no array and so ends
    // in the null below.
    const json j = json::parse(text, nullptr, false);
    if (!j.is_array()) return nullptr;
    auto out = std::make_shared<std::vector<TemplateComponent>>();
    out->reserve(j.size());
    for (const auto& e : j) {
        // One element that is not an object spoils the whole list; no partial list is returned.
        if (!e.is_object()) return nullptr;
        TemplateComponent record;
        for (const auto& [key, value] : e.items())
            record.fields.push_back({key, jsonFieldText(value)});
        out->push_back(std::move(record));
    }
    return out;
}

// A text read as a list of texts; none when it is not one.
std::shared_ptr<const std::vector<std::string>> parseTexts(const std::string& text) {
    const json j = json::parse(text, nullptr, false);
    if (!j.is_array()) return nullptr;
    auto out = std::make_shared<std::vector<std::string>>();
    out->reserve(j.size());
    for (const auto& e : j) {
        // Numbers are not turned into texts: ["a", 1] does not read.
        if (!e.is_string()) return nullptr;
        out->push_back(e.get<std::string>());
    }
    return out;
}

// The lists read so far, by their text: every object made from a template reads the same
// texts again (each actor of a model), and a text always reads as the same list.
template <class List>
struct ListsByText {
    std::unordered_map<std::string, std::shared_ptr<const List>> byText;
};

// A list field's text read through `parse` once per text for the run; none when the text
// does not read. A ready field keeps what its text gave in `slot` (`read` once it does), so
// copies made through it do not look the text up again.
template <class List>
struct ListSlot {
    // Both pointers are set or neither is. `read` is needed beside the list because a null list is
    // a result too: the text was tried and did not read.
    std::shared_ptr<const List>* list = nullptr;
    bool* read = nullptr;
};

template <class List>
std::shared_ptr<const List> listOf(const std::string& text,
                                   std::shared_ptr<const List> (*parse)(const std::string&),
                                   ListSlot<List> slot) {
    if (slot.list != nullptr && *slot.read) return *slot.list;
    // Each list type has its own map, so the same text may be known both as records and as texts.
    auto& known = perRun<ListsByText<List>>().byText;
    auto it = known.find(text);
    // A null result is remembered as well, so a bad text is parsed only once, though listOnce
    // still reports it at every read.
    if (it == known.end()) it = known.emplace(text, parse(text)).first;
    if (slot.list != nullptr) {
        *slot.list = it->second;
        *slot.read = true;
    }
    return it->second;
}

// The list of a field, empty when it is missing; `bad` hears of a text that does not read,
// which then gives an empty list too.
template <class List, class Bad>
std::shared_ptr<const List> listOnce(const std::string* text,
                                     std::shared_ptr<const List> (*parse)(const std::string&),
                                     ListSlot<List> slot, Bad bad) {
    // One empty list shared by every caller, so the result is never null and costs no allocation
    // when a field is absent.
    static const auto none = std::make_shared<const List>();
    if (!text) return none;
    if (auto list = listOf(*text, parse, slot)) return list;
    bad(*text);
    return none;
}

}  // namespace

std::shared_ptr<const std::vector<TemplateComponent>> ComponentFields::sharedRecords(
    std::string_view name) const {
    const std::string* v = raw(name);
    ListSlot<std::vector<TemplateComponent>> slot;
    if (v && ready_) {
        const ReadyFields::Field& r = ready_->at(last_);
        // The slot points into the ready field itself, so the first read fills it for every later
        // object built from the same ready fields.
        slot = {&r.records, &r.recordsRead};
    }
    return listOnce(v, parseRecords, slot,
                    [&](const std::string& t) { report(name, t, "a list of records"); });
}

std::shared_ptr<const std::vector<std::string>> ComponentFields::sharedTexts(
    std::string_view name) const {
    const std::string* v = raw(name);
    ListSlot<std::vector<std::string>> slot;
    if (v && ready_) {
        const ReadyFields::Field& r = ready_->at(last_);
        slot = {&r.texts, &r.textsRead};
    }
    return listOnce(v, parseTexts, slot,
                    [&](const std::string& t) { report(name, t, "a list of texts"); });
}

std::vector<TemplateComponent> ComponentFields::records(std::string_view name) const {
    return *sharedRecords(name);
}

Object* ComponentFields::objectAt(std::string_view path) const {
    const std::string_view p = trim(path);
    // Paths start at the root of the template, not at the object that carries the component; an
    // empty path or "." is the root itself.
    if (p.empty() || p == ".") return &root_;
    if (Object* o = root_.findChild(p)) return o;
    failed_ = true;
    Log::warn("template object \"{}\", component {}: no object \"{}\" below \"{}\"", object_.name(),
              component_.type, p, root_.name());
    // Callers must expect null, for which a warning has already been logged.
    return nullptr;
}

void ComponentFields::afterBuild(std::function<void()> fn) const {
    if (pending_ != nullptr) {
        // Kept for the holder of the list to run later, so whatever `fn` captures must live until
        // then. With no list it runs at once, before this returns.
        pending_->push_back(std::move(fn));
    } else {
        fn();
    }
}

// Reads each text once in every simple way, as it is not known yet which one a builder will ask
// for: "1" becomes the number 1, the integer 1, a true flag and a list of one. Nothing is reported
// here; a failed reading is only logged when asked for. Records and texts are left to their first
// read.
ReadyFields::ReadyFields(const TemplateComponent& component) {
    fields_.reserve(component.fields.size());
    for (const TemplateField& f : component.fields) {
        Field& r = fields_.emplace_back();
        r.isNumber = parseNumber(f.value, r.number);
        r.isInteger = parseNumber(f.value, r.integer);
        r.flag = flagOf(f.value);
        const FirstNumbers n = readFirstNumbers(f.value);
        r.count = n.count;
        std::copy(std::begin(n.values), std::end(n.values), std::begin(r.values));
    }
}

// ---------------------------------------------------------------- FieldWriter

void FieldWriter::text(std::string_view name, std::string_view value) {
    // Every other writer ends here. Names are not checked for repeats, and a reader would find
    // only the first of two.
    fields_.push_back({std::string(name), std::string(value)});
}

void FieldWriter::number(std::string_view name, float value) {
    text(name, formatNumber(value));
}

void FieldWriter::integer(std::string_view name, long long value) {
    text(name, fmt::format("{}", value));
}

void FieldWriter::flag(std::string_view name, bool value) {
    text(name, value ? "true" : "false");
}

void FieldWriter::numbers(std::string_view name, const std::vector<float>& values) {
    // Written as "[1,0.5,0]", a form that forEachNumber reads back.
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += formatNumber(values[i]);
    }
    out += ']';
    text(name, out);
}

void FieldWriter::vec2(std::string_view name, const glm::vec2& v) {
    numbers(name, {v.x, v.y});
}

void FieldWriter::vec3(std::string_view name, const glm::vec3& v) {
    numbers(name, {v.x, v.y, v.z});
}

void FieldWriter::vec4(std::string_view name, const glm::vec4& v) {
    numbers(name, {v.x, v.y, v.z, v.w});
}

void FieldWriter::texts(std::string_view name, const std::vector<std::string>& values) {
    json j = json::array();
    for (const auto& v : values) j.push_back(v);
    // JSON quoting keeps commas, quotes and line breaks inside a text, so parseTexts gets the same
    // elements back.
    text(name, j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void FieldWriter::records(std::string_view name,
                          const std::vector<std::vector<TemplateField>>& records) {
    // Values go back the way the package builder keeps them: as JSON where they read as
    // JSON (numbers, lists, flags), else as text.
    json j = json::array();
    for (const auto& r : records) {
        json o = json::object();
        for (const auto& f : r) {
            json v = json::parse(f.value, nullptr, false);
            // "0.5" goes in as a number and "hello", which is no JSON, as text. A value that is
            // itself a quoted JSON string is kept whole, quotes included, since storing the parsed
            // string would lose them on the next read.
            o[f.name] = v.is_discarded() || v.is_string() ? json(f.value) : v;
        }
        j.push_back(std::move(o));
    }
    text(name, j.dump(-1, ' ', false, json::error_handler_t::replace));
}

// ---------------------------------------------------------------- ComponentRegistry

namespace {

// Stamps are unique for the process, so a stamp taken from one registry never matches another.
std::uint64_t nextStamp() {
    // Atomic, so registries made or changed on different threads still get different stamps.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace

ComponentRegistry::ComponentRegistry() : stamp_(nextStamp()) {
    // The engine's own kinds, one call per facility.
    registerRenderKinds(*this);
    registerPhysicsKinds(*this);
    registerMotionKinds(*this);
}

void ComponentRegistry::addKind(Kind kind) {
    if (kind.type.empty()) throw std::logic_error("ComponentRegistry: a kind needs a type name");
    if (!kind.build)
        throw std::logic_error("ComponentRegistry: kind " + kind.type + " has no builder");
    // Type names and classes must both be unique, because find goes by the one and kindOf by the
    // other. All checks come before the kind is stored, so a throw leaves the registry as it was.
    for (const Kind& k : kinds_) {
        if (k.type == kind.type)
            throw std::logic_error("ComponentRegistry: kind " + kind.type +
                                   " is registered already");
        if (k.cls == kind.cls)
            throw std::logic_error("ComponentRegistry: the class of kind " + kind.type +
                                   " is registered already as " + k.type);
    }
    kinds_.push_back(std::move(kind));
    stamp_ = nextStamp();
}

void ComponentRegistry::remove(std::string_view type) {
    std::erase_if(kinds_, [&](const Kind& k) { return k.type == type; });
    // Erasing can shift the kinds that remain, so a pointer from find has to be taken again once
    // the stamp differs. The stamp changes even when no kind had this type.
    stamp_ = nextStamp();
}

// The pointer leads into the registry's own list; null means the type is not registered, which
// attach accepts.
const ComponentRegistry::Kind* ComponentRegistry::find(std::string_view type) const {
    for (const Kind& k : kinds_)
        if (k.type == type) return &k;
    return nullptr;
}

const ComponentRegistry::Kind* ComponentRegistry::kindOf(const Behaviour& behaviour) const {
    // The exact class of the object counts: a behaviour derived from a registered class does not
    // match its base's kind.
    const std::type_index cls(typeid(behaviour));
    for (const Kind& k : kinds_)
        if (k.cls == cls) return &k;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::types() const {
    std::vector<std::string> out;
    out.reserve(kinds_.size());
    for (const Kind& k : kinds_) out.push_back(k.type);
    return out;
}

Behaviour& ComponentRegistry::attach(Object& object, const ComponentFields& fields) const {
    return attach(object, fields, find(fields.type()));
}

Behaviour& ComponentRegistry::attach(Object& object, const ComponentFields& fields,
                                     const Kind* kind) const {
    Behaviour* built = nullptr;
    if (kind != nullptr) {
        built = &kind->build(object, fields);
        // describeComponent looks kinds up by class, so a behaviour of another class would be
        // written back under another type or without its fields.
        if (std::type_index(typeid(*built)) != kind->cls)
            throw std::logic_error("ComponentRegistry: the builder of kind " + kind->type +
                                   " attached a behaviour of another class");
    } else {
        // With no kind to build it, the component is kept as plain data, and describeComponent can
        // return its type and fields.
        built = &object.addBehaviour<TemplateData>(fields.component());
    }
    // Applied after the builder has run, and only when the field is given, so that otherwise the
    // state the builder left stands. A text that is no flag is reported and counts as true.
    if (fields.has("enabled")) built->setEnabled(fields.flag("enabled", true));
    return *built;
}

ComponentRegistry& ComponentRegistry::shared() {
    return perRun<ComponentRegistry>();
}

std::string pathInTree(const Object& object) {
    return objectPath(object, *const_cast<Object&>(object).root());
}

// Names are gathered from the object upwards and joined in reverse: for B in A below the root they
// are B, A and the path is "A/B". The root itself gives "", which objectAt reads as the root
// again.
std::string objectPath(const Object& object, const Object& root) {
    std::vector<const std::string*> names;
    for (const Object* o = &object; o != nullptr; o = o->parent()) {
        if (o == &root) {
            std::string path;
            for (auto it = names.rbegin(); it != names.rend(); ++it) {
                if (!path.empty()) path += '/';
                path += **it;
            }
            return path;
        }
        names.push_back(&o->name());
    }
    // The walk passed the topmost parent without meeting `root`, so the object is not below it and
    // only its own name is given.
    return object.name();
}

TemplateComponent describeComponent(const Behaviour& behaviour) {
    // Checked before the registry, since the type to report is the one the data carries, not the
    // class that holds it.
    if (const auto* data = dynamic_cast<const TemplateData*>(&behaviour)) {
        return TemplateComponent{data->type(), data->fields()};
    }
    if (const auto* kind = ComponentRegistry::shared().kindOf(behaviour)) {
        FieldWriter w;
        // Written only when disabled, as attach leaves a behaviour's state alone when the field is
        // absent.
        if (!behaviour.enabled()) w.flag("enabled", false);
        if (kind->describe) kind->describe(behaviour, w);
        return TemplateComponent{kind->type, w.take()};
    }
    // An unregistered class is described by its C++ name and no fields, so its values are not
    // carried over.
    return TemplateComponent{demangle(typeid(behaviour)), {}};
}

}  // namespace engine
