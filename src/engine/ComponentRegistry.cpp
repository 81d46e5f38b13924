#include "engine/ComponentRegistry.h"

#include <cxxabi.h>
#include <fmt/format.h>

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
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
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
        if (s.back() != ']') return false;
        s = s.substr(1, s.size() - 2);
    }
    s = trim(s);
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
    return fmt::format("{}", v);
}

std::string jsonFieldText(const json& v) {
    return v.is_string() ? v.get<std::string>()
                         : v.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string demangle(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

}  // namespace

// ---------------------------------------------------------------- ComponentFields

ComponentFields::ComponentFields(const TemplateComponent& component, Object& object, Object& root)
    : component_(component), object_(object), root_(root) {}

void ComponentFields::report(std::string_view name, const std::string& value,
                             std::string_view what) const {
    failed_ = true;
    Log::warn("template object \"{}\", component {}: field {} = \"{}\" is not {}", object_.name(),
              component_.type, name, value, what);
}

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
    float out = 0;
    if (parseNumber(*v, out)) return out;
    report(name, *v, "a number");
    return fallback;
}

int ComponentFields::integer(std::string_view name, int fallback) const {
    const std::string* v = raw(name);
    if (!v) return fallback;
    int out = 0;
    if (parseNumber(*v, out)) return out;
    report(name, *v, "a whole number");
    return fallback;
}

bool ComponentFields::flag(std::string_view name, bool fallback) const {
    const std::string* v = raw(name);
    if (!v) return fallback;
    const std::string_view t = trim(*v);
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    report(name, *v, "true or false");
    return fallback;
}

namespace {
template <int N>
glm::vec<N, float> readVector(const ComponentFields& f, const std::string* text,
                              std::string_view name, glm::vec<N, float> fallback,
                              void (ComponentFields::*report)(std::string_view, const std::string&,
                                                              std::string_view) const) {
    if (!text) return fallback;
    // Read in place: a template's vectors are read again for every copy made of it.
    glm::vec<N, float> out;
    int count = 0;
    const bool read = forEachNumber(*text, [&](float v) {
        if (count < N) out[count] = v;
        ++count;
    });
    if (!read || count != N) {
        (f.*report)(name, *text,
                    N == 2   ? "a list of 2 numbers"
                    : N == 3 ? "a list of 3 numbers"
                             : "a list of 4 numbers");
        return fallback;
    }
    return out;
}
}  // namespace

glm::vec2 ComponentFields::vec2(std::string_view name, glm::vec2 fallback) const {
    return readVector<2>(*this, raw(name), name, fallback, &ComponentFields::report);
}

glm::vec3 ComponentFields::vec3(std::string_view name, glm::vec3 fallback) const {
    return readVector<3>(*this, raw(name), name, fallback, &ComponentFields::report);
}

glm::vec4 ComponentFields::vec4(std::string_view name, glm::vec4 fallback) const {
    return readVector<4>(*this, raw(name), name, fallback, &ComponentFields::report);
}

glm::vec4 ComponentFields::color(std::string_view name, glm::vec4 fallback) const {
    const std::string* v = raw(name);
    if (!v) return fallback;
    std::vector<float> values;
    if (parseNumbers(*v, values) && (values.size() == 3 || values.size() == 4)) {
        return {values[0], values[1], values[2], values.size() == 4 ? values[3] : 1.0f};
    }
    report(name, *v, "a colour (3 or 4 numbers)");
    return fallback;
}

std::vector<float> ComponentFields::numbers(std::string_view name) const {
    const std::string* v = raw(name);
    if (!v) return {};
    std::vector<float> out;
    if (parseNumbers(*v, out)) return out;
    report(name, *v, "a list of numbers");
    return {};
}

std::vector<std::string> ComponentFields::texts(std::string_view name) const {
    return *sharedTexts(name);
}

namespace {

// A text read as a list of records; none when it is not one.
std::shared_ptr<const std::vector<TemplateComponent>> parseRecords(const std::string& text) {
    const json j = json::parse(text, nullptr, false);
    if (!j.is_array()) return nullptr;
    auto out = std::make_shared<std::vector<TemplateComponent>>();
    out->reserve(j.size());
    for (const auto& e : j) {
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

// A list field's text read through `parse` once per text for the run; `bad` hears of a
// text that does not read, which then gives an empty list, as a missing field does.
template <class List, class Bad>
std::shared_ptr<const List> listOnce(const std::string* text,
                                     std::shared_ptr<const List> (*parse)(const std::string&),
                                     Bad bad) {
    static const auto none = std::make_shared<const List>();
    if (!text) return none;
    auto& known = perRun<ListsByText<List>>().byText;
    auto it = known.find(*text);
    if (it == known.end()) it = known.emplace(*text, parse(*text)).first;
    if (it->second) return it->second;
    bad(*text);
    return none;
}

}  // namespace

std::shared_ptr<const std::vector<TemplateComponent>> ComponentFields::sharedRecords(
    std::string_view name) const {
    return listOnce(raw(name), parseRecords,
                    [&](const std::string& v) { report(name, v, "a list of records"); });
}

std::shared_ptr<const std::vector<std::string>> ComponentFields::sharedTexts(
    std::string_view name) const {
    return listOnce(raw(name), parseTexts,
                    [&](const std::string& v) { report(name, v, "a list of texts"); });
}

std::vector<TemplateComponent> ComponentFields::records(std::string_view name) const {
    return *sharedRecords(name);
}

Object* ComponentFields::objectAt(std::string_view path) const {
    const std::string_view p = trim(path);
    if (p.empty() || p == ".") return &root_;
    if (Object* o = root_.findChild(p)) return o;
    failed_ = true;
    Log::warn("template object \"{}\", component {}: no object \"{}\" below \"{}\"", object_.name(),
              component_.type, p, root_.name());
    return nullptr;
}

void ComponentFields::afterBuild(std::function<void()> fn) const {
    if (pending_ != nullptr) {
        pending_->push_back(std::move(fn));
    } else {
        fn();
    }
}

// ---------------------------------------------------------------- FieldWriter

void FieldWriter::text(std::string_view name, std::string_view value) {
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
            o[f.name] = v.is_discarded() || v.is_string() ? json(f.value) : v;
        }
        j.push_back(std::move(o));
    }
    text(name, j.dump(-1, ' ', false, json::error_handler_t::replace));
}

// ---------------------------------------------------------------- ComponentRegistry

ComponentRegistry::ComponentRegistry() {
    // The engine's own kinds, one call per facility.
    registerRenderKinds(*this);
    registerPhysicsKinds(*this);
    registerMotionKinds(*this);
}

void ComponentRegistry::addKind(Kind kind) {
    if (kind.type.empty()) throw std::logic_error("ComponentRegistry: a kind needs a type name");
    if (!kind.build)
        throw std::logic_error("ComponentRegistry: kind " + kind.type + " has no builder");
    for (const Kind& k : kinds_) {
        if (k.type == kind.type)
            throw std::logic_error("ComponentRegistry: kind " + kind.type +
                                   " is registered already");
        if (k.cls == kind.cls)
            throw std::logic_error("ComponentRegistry: the class of kind " + kind.type +
                                   " is registered already as " + k.type);
    }
    kinds_.push_back(std::move(kind));
}

void ComponentRegistry::remove(std::string_view type) {
    std::erase_if(kinds_, [&](const Kind& k) { return k.type == type; });
}

const ComponentRegistry::Kind* ComponentRegistry::find(std::string_view type) const {
    for (const Kind& k : kinds_)
        if (k.type == type) return &k;
    return nullptr;
}

const ComponentRegistry::Kind* ComponentRegistry::kindOf(const Behaviour& behaviour) const {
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
    Behaviour* built = nullptr;
    if (const Kind* kind = find(fields.type())) {
        built = &kind->build(object, fields);
        if (std::type_index(typeid(*built)) != kind->cls)
            throw std::logic_error("ComponentRegistry: the builder of kind " + kind->type +
                                   " attached a behaviour of another class");
    } else {
        built = &object.addBehaviour<TemplateData>(fields.component());
    }
    if (fields.has("enabled")) built->setEnabled(fields.flag("enabled", true));
    return *built;
}

ComponentRegistry& ComponentRegistry::shared() {
    return perRun<ComponentRegistry>();
}

std::string pathInTree(const Object& object) {
    return objectPath(object, *const_cast<Object&>(object).root());
}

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
    return object.name();
}

TemplateComponent describeComponent(const Behaviour& behaviour) {
    if (const auto* data = dynamic_cast<const TemplateData*>(&behaviour)) {
        return TemplateComponent{data->type(), data->fields()};
    }
    if (const auto* kind = ComponentRegistry::shared().kindOf(behaviour)) {
        FieldWriter w;
        if (!behaviour.enabled()) w.flag("enabled", false);
        if (kind->describe) kind->describe(behaviour, w);
        return TemplateComponent{kind->type, w.take()};
    }
    return TemplateComponent{demangle(typeid(behaviour)), {}};
}

}  // namespace engine
