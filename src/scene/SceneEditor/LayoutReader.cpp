/*
 * Turns engine object trees into Scene values in one depth-first pass. The walk carries the path
 * for messages, the world matrix and the current scene downwards; a node's marker component
 * decides whether it opens a scene, adds a record to the current one or merely groups its
 * children. Component fields go through a binder that remembers which names were asked for, so
 * leftovers can be refused at the end. Every refusal is thrown as one private type and caught at
 * the single public entry, so a caller gets all scenes or none.
 */
#include "scene/SceneEditor/LayoutReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string_view>

#include "engine/Transform.h"

namespace scene::SceneEditor {

namespace {

constexpr std::string_view kSceneType = "SceneEditor";
// Each name here needs its own branch in readRecord, whose last branch takes whatever the earlier
// ones did not match.
constexpr std::string_view kRecordTypes[] = {"SceneSpawn", "SceneGather", "ScenePoint",
                                             "SceneOther", "SceneArea"};

bool isRecordType(std::string_view type) {
    for (std::string_view t : kRecordTypes) {
        if (t == type) return true;
    }
    return false;
}

// Thrown to leave the recursion from any depth and caught only in readLayouts. It has no standard
// base class, and other exceptions, such as a failed allocation, pass through readLayouts to its
// caller.
struct Refusal {
    std::string why;
};

// The whole text must be the number: from_chars skips no leading blanks and takes no plus sign,
// and the end check refuses a tail. "12" reads, while " 12", "+12", "12x" and an empty text do
// not, nor does a value out of range for T. With "12x" the 12 is already stored in out when false
// comes back, so callers must not use out after a failure.
template <class T>
bool readNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool readFloat(std::string_view text, float& out) {
    // from_chars also accepts "inf" and "nan", hence the extra check.
    return readNumber(text, out) && std::isfinite(out);
}

// "x,y,z", also in brackets as a JSON array's text would be.
bool readVec3(std::string_view text, glm::vec3& out) {
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
    }
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i == 2;
        // A comma must follow the first two pieces and must not follow the third. "1,2" fails at
        // the second piece, where a comma is missing, and "1,2,3,4" at the third, where one is
        // left over. Blanks after a comma are refused by the number reader.
        if (last != (comma == std::string_view::npos)) return false;
        // For the last piece comma is npos, so substr takes all the remaining text. Components
        // read before a failure stay changed in out.
        if (!readFloat(text.substr(0, comma), out[i])) return false;
        if (!last) text.remove_prefix(comma + 1);
    }
    return true;
}

// The fields of one component, bound one by one to the record's members; what is not given
// keeps its default, and a field no binding asked for is refused at the end.
class Fields {
public:
    // Duplicates are refused before any binding, because a lookup by name yields a single field
    // and the second value would go unnoticed. The component is held by reference and must outlive
    // this object.
    Fields(const engine::TemplateComponent& component, std::string where)
        : component_(component), where_(std::move(where)) {
        std::set<std::string_view> seen;
        for (const auto& f : component_.fields) {
            if (!seen.insert(f.name).second) fail(f.name, "given twice");
        }
    }

    bool has(std::string_view name) const { return component_.field(name) != nullptr; }

    void integer(std::string_view name, std::int32_t& out) {
        // An absent field is no error: take gives null, the conversion is skipped and out keeps
        // the value it came with.
        if (const std::string* v = take(name); v && !readNumber(std::string_view(*v), out))
            fail(name, fmt::format("\"{}\" is not a whole number", *v));
    }
    void number(std::string_view name, float& out) {
        if (const std::string* v = take(name); v && !readFloat(*v, out))
            fail(name, fmt::format("\"{}\" is not a finite number", *v));
    }
    void boolean(std::string_view name, bool& out) {
        if (const std::string* v = take(name)) {
            // Only these two exact spellings count; "1" or "True" is refused.
            if (*v == "true") {
                out = true;
            } else if (*v == "false") {
                out = false;
            } else {
                fail(name, fmt::format("\"{}\" is neither true nor false", *v));
            }
        }
    }
    void text(std::string_view name, std::string& out) {
        if (const std::string* v = take(name)) out = *v;
    }
    void vector(std::string_view name, glm::vec3& out) {
        if (const std::string* v = take(name); v && !readVec3(*v, out))
            fail(name, fmt::format("\"{}\" is not three finite numbers \"x,y,z\"", *v));
    }
    // Refuses the fields nobody asked for.
    void finish() {
        for (const auto& f : component_.fields) {
            if (!asked_.count(f.name)) fail(f.name, "no such field");
        }
    }

private:
    // The name is noted even when the component lacks the field, which is harmless because finish
    // walks only the fields that are present. asked_ stores views, so the names passed in must
    // outlive this object; the bindings here pass string literals.
    const std::string* take(std::string_view name) {
        asked_.insert(name);
        return component_.field(name);
    }
    [[noreturn]] void fail(std::string_view field, const std::string& why) const {
        throw Refusal{fmt::format("{}: {}.{}: {}", where_, component_.type, field, why)};
    }

    const engine::TemplateComponent& component_;
    std::string where_;
    std::set<std::string_view> asked_;
};

// The placement of an object of the tree in the world, from its parent's.
glm::mat4 worldMatrix(const glm::mat4& parent, const engine::TemplateNode& node) {
    // The factors apply to a child's point from right to left: scale, then rotation, then
    // translation, then the parent. With a node at (10,0,0), scale 2, no rotation and an identity
    // parent, a child at (1,0,0) lands at (12,0,0).
    glm::mat4 m = parent * glm::translate(glm::mat4(1.0f), node.position);
    m *= glm::mat4_cast(engine::quatFromEuler(node.rotation));
    return glm::scale(m, node.scale);
}

glm::vec3 origin(const glm::mat4& world) {
    // glm matrices are column-major, so the fourth column holds the translation.
    return glm::vec3(world[3]);
}

// Creates a record, binds the index shared by all kinds and stores it in its list. Without an
// index field the number follows the largest in the list: the first record gets 1, and after one
// with index 5 the next gets 6. The returned reference stays valid when the list grows, since the
// vector moves only the owning pointers and not the records.
template <class T>
T& addRecord(Scene& scene, Fields& f, std::vector<std::unique_ptr<T>>& list,
             const glm::mat4& world) {
    auto record = scene.CreateBaseObj<T>();
    std::int32_t index = record->index();
    f.integer("index", index);
    record->setIndex(index);
    record->pos = origin(world);
    list.push_back(std::move(record));
    return *list.back();
}

// Binds the fields of one record by its marker type. Each name passed to a binding is also what
// makes that field legal, so a new member needs its line here before layouts can carry it.
void readRecord(Scene& scene, const engine::TemplateNode& node, const engine::TemplateComponent& c,
                const std::string& where, const glm::mat4& world) {
    Fields f(c, where);
    if (c.type == "SceneSpawn") {
        Spawn& s = addRecord(scene, f, scene.monsterSpawns, world);
        f.integer("objectId", s.objectId);
        f.boolean("allowRefresh", s.allowRefresh);
        f.integer("interval", s.interval);
        f.integer("num", s.num);
        f.integer("historytotalnum", s.historytotalnum);
        f.number("radius", s.radius);
        f.integer("areaId", s.areaId);
        f.number("doorRadius", s.doorRadius);
        f.integer("eulerAngles", s.eulerAngles);
        f.boolean("allowAngles", s.allowAngles);
        // The spawn's child objects stand at its positions.
        for (const auto& child : node.children)
            s.posList.push_back(origin(worldMatrix(world, child)));
    } else if (c.type == "SceneGather") {
        Gather& g = addRecord(scene, f, scene.gathers, world);
        f.integer("gatherId", g.gatherId);
        f.integer("num", g.num);
        f.number("radius", g.radius);
        f.integer("interval", g.interval);
        f.boolean("allowRefresh", g.allowRefresh);
    } else if (c.type == "ScenePoint") {
        Point& p = addRecord(scene, f, scene.points, world);
        f.integer("id", p.id);
        f.integer("type", p.type);
        f.integer("selectIndex", p.selectIndex);
        f.integer("sceneId", p.sceneId);
        f.integer("effectId", p.effectId);
        f.integer("selectIndex2", p.selectIndex2);
        f.text("targetSceneName", p.targetSceneName);
        f.vector("targetJumpPoint", p.targetJumpPoint);
        f.text("name", p.name);
    } else if (c.type == "SceneOther") {
        OtherObj& o = addRecord(scene, f, scene.otherObjs, world);
        f.text("resName", o.resName);
        f.integer("type", o.type);
        f.integer("eulerAngles", o.eulerAngles);
        f.vector("scale", o.scale);
        f.integer("wave", o.wave);
        f.boolean("cross", o.cross);
    } else {
        // Only SceneArea is left here: walk calls this with types from kRecordTypes, and the other
        // four are handled above.
        Area& a = addRecord(scene, f, scene.areas, world);
        f.integer("type", a.type);
        f.integer("width", a.width);
        f.integer("height", a.height);
        f.integer("eulerAngles", a.eulerAngles);
        f.integer("_multiple", a._multiple);
        f.integer("param1", a.param1);
    }
    // Must come after the last binding; any earlier and it would refuse valid fields not yet asked
    // for.
    f.finish();
}

Scene readScene(const engine::TemplateComponent& c, const std::string& where) {
    Scene scene;
    Fields f(c, where);
    f.integer("sceneId", scene.sceneId);
    f.text("sceneName", scene.sceneName);
    f.text("name", scene.name);
    f.integer("width", scene.width);
    f.integer("height", scene.height);
    f.integer("altitude", scene.altitude);
    f.integer("grid", scene.grid);
    f.text("areaStr", scene.areaStr);
    f.finish();
    return scene;
}

// Gives the node's single scene or record component, or null when it has none. Components of other
// types are passed over, while two markers are refused even when they are of the same type.
const engine::TemplateComponent* markerOf(const engine::TemplateNode& node,
                                          const std::string& where) {
    const engine::TemplateComponent* marker = nullptr;
    for (const auto& c : node.components) {
        if (c.type != kSceneType && !isRecordType(c.type)) continue;
        if (marker) throw Refusal{where + ": more than one marker"};
        marker = &c;
    }
    return marker;
}

// Refuses markers anywhere below a spawn: its children are its positions.
void checkNoMarkers(const engine::TemplateNode& node, const std::string& where) {
    for (const auto& child : node.children) {
        const std::string path = where + "/" + child.name;
        if (markerOf(child, path)) throw Refusal{path + ": a marker inside a spawn"};
        checkNoMarkers(child, path);
    }
}

// Walks a tree depth first; `scene` is the scene the node stands in, none outside scenes.
void walk(const engine::TemplateNode& node, const std::string& parentPath,
          const glm::mat4& parentWorld, Scene* scene, std::vector<Scene>& out) {
    // A root has an empty parent path, so messages read "Map/Gate" without a leading slash.
    const std::string where = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    const glm::mat4 world = worldMatrix(parentWorld, node);
    const engine::TemplateComponent* marker = markerOf(node, where);
    if (marker && marker->type == kSceneType) {
        // The scene pointer is passed by value, so setting it below affects only this node's
        // subtree; a sibling of a scene object is again outside any scene.
        if (scene) throw Refusal{where + ": a scene inside another scene"};
        out.push_back(readScene(*marker, where));
        // Scenes never nest, so `out` does not grow while this one's records are read.
        scene = &out.back();
    } else if (marker) {
        if (!scene) throw Refusal{where + ": " + marker->type + " outside any scene"};
        readRecord(*scene, node, *marker, where, world);
        if (marker->type == "SceneSpawn") {
            // Only direct children became positions in readRecord; deeper objects are merely
            // checked for markers. Returning here keeps the children from being walked as ordinary
            // nodes.
            checkNoMarkers(node, where);
            return;
        }
    }
    // Reached for scenes, plain grouping nodes and records other than spawns, so records may stand
    // below such a record and still join the same scene.
    for (const auto& child : node.children) walk(child, where, world, scene, out);
}

}  // namespace

std::optional<std::vector<Scene>> readLayouts(std::span<const engine::TemplateNode> roots,
                                              std::string* error) {
    std::vector<Scene> scenes;
    try {
        // Trees without any scene marker give an empty vector, which is a success and differs from
        // nullopt.
        for (const auto& root : roots) walk(root, {}, glm::mat4(1.0f), nullptr, scenes);
    } catch (const Refusal& refusal) {
        // The scenes read so far are dropped with the local vector.
        if (error) *error = refusal.why;
        return std::nullopt;
    }
    return scenes;
}

}  // namespace scene::SceneEditor
