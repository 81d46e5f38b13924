/*
 * Carries native requests into the Lua scripts by function name and turns the answers back into
 * native values. The scene lists, the simple notices and the drama calls go through callReady,
 * which drops a call while the host is not ready. Where one result matters, firstOf and the small
 * converters read it, so a failed call and an answer of the wrong kind both end as zero, empty
 * text or no records. The two path requests run longer: they keep the script's function and table
 * inside a closure that the hero's manual control receives, and the script is called back on
 * arrival. The state behind all this is the LuaManager instance, and the code here tests Verify or
 * isDestroy before reaching for it.
 */
#include "script/CSLuaHelper.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <span>
#include <string_view>
#include <utility>

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "control/GameUtils.h"
#include "control/IActorCtrl.h"
#include "control/ManualCtrl.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplSceneData.h"
#include "foundation/LayerType.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "script/LuaManager.h"
#include "script/lua/LuaState.h"
#include "toolkit/Tween.h"

namespace script {

namespace {

// Calls a ready host with the values as arguments; converts only the first result, into
// *first when given. False when the host is not ready or the call answered none.
template <class... A>
bool callReady(std::string_view name, ScriptValue* first, A&&... values) {
    if (!LuaManager::Verify()) return false;
    // The arguments become ScriptValues in a fixed array sized by the parameter pack, so a call
    // without arguments passes an empty array.
    const std::array<ScriptValue, sizeof...(A)> args{ScriptValue(std::forward<A>(values))...};
    // The result span has room for one value or none; its size tells the host how many results to
    // store.
    return LuaManager::instance().Invoke(
        name, args, first ? std::span<ScriptValue>(first, 1) : std::span<ScriptValue>());
}

// A script number truncated toward zero; 0 for anything else or out of range.
int64_t integerOf(const ScriptValue& v) {
    double d = 0;
    // An integer value returns at once without passing through double, which would lose digits
    // above 2^53. Text, booleans, tables and an empty value leave d at 0.
    if (const auto* n = std::get_if<double>(&v))
        d = *n;
    else if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    // The bound lies just under 2^63 (about 9.223e18), because casting a double beyond the int64
    // range is undefined. Infinity and NaN are caught here too. Within the range 7.9 gives 7 and
    // -7.9 gives -7.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<int64_t>(d);
}

// Keeps the low 32 bits instead of clamping: 4294967301 gives 5, and 3000000000 gives -1294967296.
// The steps through unsigned types make the narrowing a plain cut.
int32_t int32Of(const ScriptValue& v) {
    const int64_t i = integerOf(v);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(i)));
}

// The first result of a ready host's call, none when it failed or gave none.
template <class... A>
ScriptValue firstOf(std::string_view name, A&&... values) {
    ScriptValue first;
    // On failure a fresh empty value is returned, so nothing the host may have written into first
    // gets out.
    if (!callReady(name, &first, std::forward<A>(values)...)) return {};
    return first;
}

// A script number in single precision; 0 for anything else.
float floatOf(const ScriptValue& v) {
    if (const auto* n = std::get_if<double>(&v)) return static_cast<float>(*n);
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<float>(*i);
    return 0.0f;
}

// Does not convert: a number or a boolean gives empty text, just as a missing key does.
std::string textOf(const ScriptValue& v) {
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

// A decimal integer text; 0 when absent or not one.
int32_t decimalOf(const ScriptValue& v) {
    const std::string text = textOf(v);
    if (text.empty()) return 0;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be digits with at most a leading minus. "1001" gives 1001, while "12a",
    // "+5" and "3000000000" (too large for int32) give 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

// How one list's entries become records.
using EntryReader = void (*)(const lua::LuaTable& entry, scene::SceneObjectData& record);

// The entry's pos_y is the second ground coordinate and lands in z, with the height set to 0.
// Fractions are dropped: pos_x 12.7 and pos_y 8.9 give (12, 0, 8).
void readGroundPos(const lua::LuaTable& e, scene::SceneObjectData& r) {
    r.pos = glm::vec3(static_cast<float>(int32Of(e.get("pos_x"))), 0.0f,
                      static_cast<float>(int32Of(e.get("pos_y"))));
}

// A missing scale key gives 0 on that axis, not 1.
void readScale(const lua::LuaTable& e, scene::SceneObjectData& r) {
    r.scale =
        glm::vec3(floatOf(e.get("scale_x")), floatOf(e.get("scale_y")), floatOf(e.get("scale_z")));
}

// The records of the scene list the script function returns; the entries are read by index
// from 1 (by pairs for `byPairs`) and released after reading.
std::vector<scene::SceneObjectData> sceneList(std::string_view function, int32_t sceneId,
                                              int32_t type, const char* modelName, EntryReader read,
                                              bool byPairs = false) {
    std::vector<scene::SceneObjectData> out;
    const ScriptValue result = firstOf(function, int64_t{sceneId});
    const auto* table = std::get_if<LuaTableRef>(&result);
    // A result that is no table, a null reference and a disposed table all count as an empty list.
    if (table == nullptr || !*table || !(*table)->alive()) return out;
    // The entries are collected before any is read, so that disposing of one cannot disturb the
    // walk over the list.
    std::vector<ScriptValue> entries;
    if (byPairs) {
        // The keys are dropped, and Lua promises no order for pairs, so callers must not rely on
        // the order of these records. In return, entries under sparse keys such as 101 and 205 are
        // found, which counting from 1 would miss.
        for (auto& [key, value] : (*table)->pairs()) entries.push_back(std::move(value));
    } else {
        const auto length = static_cast<int64_t>((*table)->length());
        // Lua lists start at 1 and include the index equal to the length. A hole yields an empty
        // value, which the loop below skips.
        for (int64_t i = 1; i <= length; ++i) entries.push_back((*table)->get(i));
    }
    for (const ScriptValue& value : entries) {
        const auto* entry = std::get_if<LuaTableRef>(&value);
        // Skipped entries leave no gap in the output, so a record's position need not match its
        // index in the script's list.
        if (entry == nullptr || !*entry || !(*entry)->alive()) continue;
        scene::SceneObjectData record;
        // Type and model name are set before the reader runs, so a reader may replace them, as the
        // door reader does with its own model name.
        record.type = type;
        if (modelName) record.modelName = modelName;
        read(**entry, record);
        // By now the record holds its own numbers and text, so the entry's reference can be given
        // up straight after.
        out.push_back(std::move(record));
        (*entry)->Dispose();
    }
    return out;
}

}  // namespace

std::optional<std::vector<scene::SceneObjectData>> CSLuaHelper::GetSceneNPCConfig(int32_t sceneId) {
    // Tested here although sceneList tests it again: the caller must tell a host that is not ready
    // (none) from a scene without NPCs or a failed call (an empty list).
    if (!LuaManager::Verify()) return std::nullopt;
    return sceneList("SceneManager.GetNPCList", sceneId, 0, nullptr,
                     [](const lua::LuaTable& e, scene::SceneObjectData& r) {
                         // The id comes from resName and has to be text: "2001" gives 2001, while
                         // a script number there gives 0.
                         r.id = decimalOf(e.get("resName"));
                         // The ground coordinates are pos_x and pos_z here, so readGroundPos,
                         // which reads pos_y, does not fit. Positions and the angle are cut to
                         // whole numbers.
                         r.pos = glm::vec3(static_cast<float>(int32Of(e.get("pos_x"))), 0.0f,
                                           static_cast<float>(int32Of(e.get("pos_z"))));
                         r.ratate =
                             glm::vec3(0, static_cast<float>(int32Of(e.get("eulerAngles"))), 0);
                     });
}

// Unlike the other lists, doors carry a real height in pos_y and name their own model through
// resName. The wave number serves as the id, and positions keep their fractions.
std::vector<scene::SceneObjectData> CSLuaHelper::GetSceneDoorConfig(int32_t sceneId) {
    return sceneList("SceneManager.GetDoorList", sceneId, scene::SceneObjectData::TYPE_DOOR,
                     nullptr, [](const lua::LuaTable& e, scene::SceneObjectData& r) {
                         r.id = int32Of(e.get("wave"));
                         r.pos = glm::vec3(floatOf(e.get("pos_x")), floatOf(e.get("pos_y")),
                                           floatOf(e.get("pos_z")));
                         readScale(e, r);
                         r.ratate = glm::vec3(0, floatOf(e.get("eulerAngles")), 0);
                         r.modelName = textOf(e.get("resName"));
                         r.parm = int32Of(e.get("cross"));
                     });
}

// The id is decimal text as for NPCs, but position, scale and angle keep their fractions. The
// height is fixed at 0.
std::vector<scene::SceneObjectData> CSLuaHelper::GetSceneDramaTriggerConfig(int32_t sceneId) {
    return sceneList("SceneManager.GetDramaTriggerList", sceneId,
                     scene::SceneObjectData::TYPE_DRAMA_TRIGGER, nullptr,
                     [](const lua::LuaTable& e, scene::SceneObjectData& r) {
                         r.id = decimalOf(e.get("resName"));
                         r.pos = glm::vec3(floatOf(e.get("pos_x")), 0.0f, floatOf(e.get("pos_z")));
                         readScale(e, r);
                         r.ratate = glm::vec3(0, floatOf(e.get("eulerAngles")), 0);
                     });
}

std::vector<scene::SceneObjectData> CSLuaHelper::GetSceneGateConfig(int32_t sceneId) {
    return sceneList("SceneManager.GetTransferList", sceneId, scene::SceneObjectData::TYPE_PORTAL,
                     "scene_portal", [](const lua::LuaTable& e, scene::SceneObjectData& r) {
                         r.id = int32Of(e.get("id"));
                         readGroundPos(e, r);
                     });
}

std::vector<scene::SceneObjectData> CSLuaHelper::GetSceneAreasConfig(int32_t sceneId) {
    return sceneList("SceneManager.GetAreas", sceneId, scene::SceneObjectData::TYPE_AREA, "Area",
                     [](const lua::LuaTable& e, scene::SceneObjectData& r) {
                         // The centre is cut to whole units while the size below keeps its
                         // fractions. The entry's height is the extent along z, and the vertical
                         // extent is fixed: width 30 and height 20 give the scale (30, 100, 20).
                         readGroundPos(e, r);
                         r.scale =
                             glm::vec3(floatOf(e.get("width")), 100.0f, floatOf(e.get("height")));
                         r.ratate = glm::vec3(0, floatOf(e.get("eulerAngles")), 0);
                         r.parm = int32Of(e.get("type"));
                         r.parm2 = int32Of(e.get("param1"));
                         r.protect_time = int32Of(e.get("multiple"));
                     });
}

// The closing true makes sceneList walk this table by pairs instead of by index, so the order of
// the points is not fixed.
std::vector<scene::SceneObjectData> CSLuaHelper::GetSceneCollectionPointConfig(int32_t sceneId) {
    return sceneList(
        "SceneManager.GetCollectionPointList", sceneId,
        scene::SceneObjectData::TYPE_COLLECTION_POINT, "CollectionPoint",
        [](const lua::LuaTable& e, scene::SceneObjectData& r) {
            r.id = int32Of(e.get("id"));
            readGroundPos(e, r);
        },
        true);
}

// The script answers with a single table of fields, not a list, so sceneList is not used. The
// record takes the collection points' model name and is told apart from them by its type.
std::optional<scene::SceneObjectData> CSLuaHelper::GetSceneBirthPoint(int32_t sceneId) {
    const ScriptValue result = firstOf("SceneManager.GetBirthPoint", int64_t{sceneId});
    const auto* table = std::get_if<LuaTableRef>(&result);
    if (table == nullptr || !*table || !(*table)->alive() || (*table)->length() == 0)
        return std::nullopt;
    scene::SceneObjectData record;
    record.type = scene::SceneObjectData::TYPE_REBIRTH_POINT;
    record.modelName = "CollectionPoint";
    record.id = int32Of((*table)->get("id"));
    readGroundPos(**table, record);
    return record;
}

std::optional<ScriptArgs> CSLuaHelper::CallMethod(const std::string& moduleName,
                                                  const std::string& funcName,
                                                  const ScriptArgs& args) {
    // Tests for destruction and not for readiness, unlike callReady, and hands back all results
    // instead of the first.
    if (LuaManager::isDestroy()) return std::nullopt;
    // The dotted name, joined on the stack when it is short.
    char buffer[128];
    // The one added is the dot: "NoticeCtrl" and "ShowTips" make 10 + 1 + 8 = 19. No terminator is
    // counted because the view below carries its length, so a name of exactly 128 characters still
    // fits the buffer.
    const std::size_t length = moduleName.size() + 1 + funcName.size();
    if (length > sizeof(buffer))
        return LuaManager::instance().CallFunction(moduleName + "." + funcName, args);
    std::memcpy(buffer, moduleName.data(), moduleName.size());
    buffer[moduleName.size()] = '.';
    std::memcpy(buffer + moduleName.size() + 1, funcName.data(), funcName.size());
    // The view points into the local buffer and is valid for the duration of this call.
    return LuaManager::instance().CallFunction(std::string_view(buffer, length), args);
}

void CSLuaHelper::scriptGC() {
    if (LuaManager::isDestroy()) return;
    LuaManager::instance().LuaGC();
}

void CSLuaHelper::NoticeMsg(const std::string& str) {
    callReady("NoticeCtrl.Msg", nullptr, str);
}

void CSLuaHelper::BrocastEvent2Lua(const std::string& eventType, const ScriptArgs* parms) {
    if (!LuaManager::Verify()) return;
    // Counts the event name itself, so n is 1 when parms is null or empty.
    const std::size_t n = (parms ? parms->size() : 0) + 1;
    // The event name before its arguments, on the stack for the usual few.
    constexpr std::size_t kOnStack = 8;
    // Seven arguments make n 8 and stay on the stack; eight make 9 and take the vector. An n above
    // 8 also implies that parms is not null, which is why this branch reads it without a test.
    if (n > kOnStack) {
        ScriptArgs args;
        args.reserve(n);
        args.emplace_back(eventType);
        args.insert(args.end(), parms->begin(), parms->end());
        LuaManager::instance().Invoke("GameManager.ExternalEvent", args);
        return;
    }
    std::array<ScriptValue, kOnStack> args;
    args[0] = eventType;
    // With null parms n is 1 and the body never runs, so the pointer is not touched. Argument i -
    // 1 moves to slot i, behind the name.
    for (std::size_t i = 1; i < n; ++i) args[i] = (*parms)[i - 1];
    // The span covers the first n slots, so the unused ones do not reach the script as extra empty
    // arguments.
    LuaManager::instance().Invoke("GameManager.ExternalEvent", std::span(args.data(), n));
}

// Replaces the base version, which goes through CallMethod, so the tip is dropped while the host
// is not ready.
void CSLuaHelper::ShowTips(const ScriptValue& lt, engine::Object* go, const std::string& state) {
    callReady("NoticeCtrl.ShowTips", nullptr, lt, ObjectRef(go), state);
}

namespace {

// A script function or table argument, none for anything else.
ScriptValue functionOrNone(const ScriptValue& v) {
    const auto* f = std::get_if<LuaFunctionRef>(&v);
    return f && *f && (*f)->alive() ? v : ScriptValue{};
}
ScriptValue tableOrNone(const ScriptValue& v) {
    const auto* t = std::get_if<LuaTableRef>(&v);
    return t && *t && (*t)->alive() ? v : ScriptValue{};
}

// An empty func, as functionOrNone leaves for an unusable argument, makes this a no-op. The
// function receives one argument even when data is empty.
void callHeld(const ScriptValue& func, const ScriptValue& data) {
    if (const auto* f = std::get_if<LuaFunctionRef>(&func); f && *f) (*f)->Call({data});
}

// Gives null for a missing hero, a missing controller or a manual controller of another type, so
// callers have a single test to make.
control::ManualCtrl* manualOf(actor::AbstractActor* hero) {
    return hero && hero->ActCtrl ? dynamic_cast<control::ManualCtrl*>(hero->ActCtrl->manual)
                                 : nullptr;
}

// A target more than 20 units from the hero in a scene that bars mounts: the scripts offer
// the mount.
void checkMountDistance(glm::vec3 target) {
    const scene::AbstractScene* current = scene::LevelManager::existingScene();
    if (current == nullptr || !current->sceneData || current->sceneData->mount_limit != 1) return;
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    // The distance counts height as well, and exactly 20 is still near: from the origin, (12, 0,
    // 16) is 20 away and sends nothing, while (15, 0, 20) is 25 away and sends the event.
    if (hero == nullptr || glm::distance(target, hero->transform().position()) <= 20.0f) return;
    // Sent through the facade, so it reaches whichever implementation is installed.
    CSHelper::BrocastEvent2Lua("OnMount", ScriptArgs{true});
}

}  // namespace

void CSLuaHelper::heroSeekPathNPC(int32_t npcID, const ScriptValue& funcName,
                                  const ScriptValue& data) {
    if (!LuaManager::Verify()) return;
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    // The cast also accepts a null scene and yields null, which then leaves found and npc null.
    auto* current = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
    actor::AbstractActor* found = current ? current->findNPC(npcID) : nullptr;
    auto* npc = dynamic_cast<actor::Actor*>(found);
    // Leaving here means no path, no recorded seek and no callback to the script.
    if (hero == nullptr || npc == nullptr) return;
    // Both values are checked now, so the closure and the record below hold either a live
    // reference or an empty value, never a value of another type.
    const ScriptValue func = functionOrNone(funcName);
    const ScriptValue table = tableOrNone(data);
    // On arrival the two face each other, then the script hears of it. The actors are taken
    // up again by their engine objects, which may be gone by then.
    engine::Ref<engine::Object> heroObject(&hero->object());
    engine::Ref<engine::Object> npcObject(&npc->object());
    // Runs after this method has returned, so it captures references and values by copy and leaves
    // out the raw hero and npc pointers.
    std::function<void()> arrived = [heroObject, npcObject, func, table] {
        engine::Object* h = heroObject.get();
        engine::Object* n = npcObject.get();
        // If either object is gone the turning is skipped, but the script's function is still
        // called, so a script waiting for the arrival goes on.
        if (h && n) {
            // Positions are read on arrival, since both may have moved since the request.
            const glm::vec3 heroAt = h->transform().position();
            const glm::vec3 npcAt = n->transform().position();
            auto* heroActor = actor::ActorHelper::getActorOf(*h);
            auto* npcActor = actor::ActorHelper::getActorOf(*n);
            if (heroActor && heroActor->ActCtrl)
                heroActor->ActCtrl->setDesRotationTarget(npcAt, 0.1f, 6.0f);
            if (npcActor && npcActor->ActCtrl)
                npcActor->ActCtrl->setDesRotationTarget(heroAt, 0.1f, 6.0f);
        }
        callHeld(func, table);
    };
    // Without a manual control no path starts, yet the seek is still recorded and the mount still
    // checked.
    if (control::ManualCtrl* manual = manualOf(hero))
        manual->contactTarget(npc, foundation::ObjectArray{std::any{}, std::move(arrived), table});
    // The first argument tells the two kinds of seek apart: 1 for an NPC, 2 for a position. The
    // list follows the parameter order of the request.
    data::GlobalData::recordLastSeek(1, ScriptArgs{int64_t{npcID}, func, table});
    checkMountDistance(npc->transform().position());
}

void CSLuaHelper::heroSeekPathPosition(float x, float y, float range, const ScriptValue& func,
                                       const ScriptValue& data) {
    if (!LuaManager::Verify()) return;
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    if (hero == nullptr) return;
    const ScriptValue held = functionOrNone(func);
    const ScriptValue table = tableOrNone(data);
    // The script's y is the ground coordinate z: x 10 and y 20 search around (10, 0, 20).
    const glm::vec3 target = control::GameUtils::findPositionWithinRange({x, 0.0f, y}, range);
    // Declared as std::function, not auto, so that the array below receives that type and not the
    // closure's unnamed one.
    std::function<void()> arrived = [held, table] { callHeld(held, table); };
    // The callback comes first in this array, whereas contactTarget gets an empty element before
    // it; the two layouts are not interchangeable.
    if (control::ManualCtrl* manual = manualOf(hero))
        manual->reachPlace(target, foundation::ObjectArray{std::move(arrived), table});
    // Stores the requested point and range, not the spot found from them. The mount check uses the
    // found spot.
    data::GlobalData::recordLastSeek(2, ScriptArgs{static_cast<double>(x), static_cast<double>(y),
                                                   static_cast<double>(range), held, table});
    checkMountDistance(target);
}

void CSLuaHelper::tween(engine::Object* go, engine::Ease curve, engine::Transform* cacheTransform,
                        float height) {
    if (go == nullptr || cacheTransform == nullptr) return;
    // An existing tween on the object is taken over, so a second jump replaces the first instead
    // of running beside it.
    toolkit::TweenPosition* t = go->getBehaviour<toolkit::TweenPosition>();
    if (t == nullptr) t = &go->addBehaviour<toolkit::TweenPosition>();
    t->worldSpace = true;
    t->from = cacheTransform->position();
    // Only y changes: from (3, 1, 5) with height 2 the end is (3, 3, 5). The start is taken from
    // cacheTransform, which need not belong to go.
    t->to = t->from + glm::vec3(0.0f, height, 0.0f);
    t->method = curve;
    t->delay = 0.0f;
    t->duration = 0.5f;
    t->style = toolkit::Tweener::Style::Once;
    // A reused tween may be partway through or finished, so it is rewound after the new values are
    // set and before it plays.
    t->resetToBeginning();
    t->playForward();
}

int32_t CSLuaHelper::getSceneLayerType() {
    return foundation::LayerType::get().SCENE;
}

// Accepts text, a number or a boolean from the script and writes it as text; no result gives empty
// text.
std::string CSLuaHelper::GetFactionPositionName(int32_t pos) {
    const ScriptValue v = firstOf("LeagueCtrl.GetPosNameByID", int64_t{pos});
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) {
        // Whole numbers print without decimals, 3.0 as "3"; the size limit keeps the cast within
        // int64. Others take std::to_string's six decimals, 2.5 as "2.500000".
        if (std::trunc(*d) == *d && std::fabs(*d) < 1e15)
            return std::to_string(static_cast<int64_t>(*d));
        return std::to_string(*d);
    }
    // The words are capitalised, unlike Lua's own "true" and "false".
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    return {};
}

// A result of 0 can mean a failed call as well as an answer of 0.
int32_t CSLuaHelper::GetNpcState(int32_t npcId) {
    return int32Of(firstOf("TaskController.GetMainTaskByNPC", int64_t{npcId}));
}

int32_t CSLuaHelper::GetGuardLevel(int64_t objId) {
    return int32Of(firstOf("CopyGuardController.GetGuardLevel", objId));
}

void CSLuaHelper::dramaShowBG(bool value) {
    callReady("AdvDramaController.DisplayBG", nullptr, value);
}

void CSLuaHelper::dramaShowTalk(const std::string& name, const std::string& talk) {
    callReady("AdvDramaController.RefreshContent", nullptr, name, talk);
}

void CSLuaHelper::dramaShowBossPose(bool value, int32_t id) {
    // The id is widened because script integers are held as int64_t.
    callReady("AdvDramaController.DisplayBossBG", nullptr, value, int64_t{id});
}

void CSLuaHelper::dramaShowBossDes(const std::string& name, const std::string& content) {
    callReady("AdvDramaController.RefreshBossDesContent", nullptr, name, content);
}

void CSLuaHelper::dramaShowBlackTran(bool forward, float time) {
    // Script numbers are held in double precision, hence the widening.
    callReady("AdvDramaController.ShowBlack", nullptr, forward, static_cast<double>(time));
}

void CSLuaHelper::ShowMarryAnimFinishView() {
    callReady("AdvDramaController.ShowMarryPart", nullptr);
}

std::optional<ScriptArgs> CSLuaHelper::CallFunction(const LuaFunctionRef& function,
                                                    const ScriptArgs& args) {
    // Tests the reference itself rather than the host: a null or disposed function gives none,
    // while a live one returns whatever its call returns.
    if (!function || !function->alive()) return std::nullopt;
    return function->Call(args);
}

ScriptValue CSLuaHelper::GetField(const LuaTableRef& table, const std::string& key) {
    // A dead table and a missing key look the same to the caller.
    if (!table || !table->alive()) return {};
    return table->get(key);
}

void CSLuaHelper::Release(const ScriptValue& reference) {
    // Values of other kinds match neither branch and are left alone; a null reference is passed
    // over as well.
    if (const auto* f = std::get_if<LuaFunctionRef>(&reference)) {
        if (*f) (*f)->Dispose();
    } else if (const auto* t = std::get_if<LuaTableRef>(&reference)) {
        if (*t) (*t)->Dispose();
    }
}

}  // namespace script
