/*
 * Gives each test a runtime whose time moves only when the test steps it, and puts recorders in
 * place of the actors' neighbours before the test builds an actor. The fixture's constructor
 * installs the modules first and its own factories after them, so actors built later through
 * makeHero or remote are handed the recorders. Controllers, displays, the camera and the state
 * machines append to one shared journal, so the relative order of their calls can be compared;
 * scripts and the interpreter keep lists of their own. Scene listeners turn enter requests into
 * registrations. A test that needs built content calls usePackages first and useSampleTables after
 * it.
 */
#pragma once

// What the actor tests share: a runtime on a stepped clock with the actor subsystem set up,
// recording stand-ins behind the interfaces the actors reach (controller, AI, skills, fight
// states, overhead display, camera, scripts, interpreter, ground warnings), the scene's side
// of the enter and leave requests, and table rows made for the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorModule.h"
#include "actor/QVAOIComponent.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "combat/ICombatUIManager.h"
#include "combat/IFightStateMachine.h"
#include "combat/ISkillManager.h"
#include "combat/WarningUtils.h"
#include "control/IActorCtrl.h"
#include "control/IAiManager.h"
#include "control/IManualCtrl.h"
#include "data/CDataMgr.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplBuff.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplDramas.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSkill.h"
#include "data/tpl/TableCatalog.h"
#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/QVConcreteComponent.h"
#include "foundation/QVGameEventManager.h"
#include "fx/ICameraCtrl.h"
#include "fx/ShadowHelper.h"
#include "net/QVGameContext.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneTargetComponent.h"
#include "scene/SceneActorEnterSceneActionEvent.h"
#include "scene/SceneActorLeaveSceneActionEvent.h"
#include "scene/SceneModule.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace actortest {

// Everything the stand-ins are asked, in order, as "who.what(args)".
using Journal = std::vector<std::string>;

// Keeps flags short inside journal entries, so hanging the manual control reads
// "manual.setHang(1)".
inline std::string b(bool v) {
    return v ? "1" : "0";
}

// The journal entries that begin with the prefix.
inline Journal only(const Journal& journal, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: "ui.addFly" keeps "ui.addFly(200)" and drops "ctrl.stopMove(1)". The order of the
    // entries is kept, and an empty prefix keeps them all.
    Journal out;
    for (const auto& line : journal)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// The journal pointer starts null and is dereferenced without a check, so it has to be set before
// setHang or setMainAI is called; RecordingCtrl::initManual does that.
struct RecordingManual : control::IManualCtrl {
    bool hang = false;
    Journal* journal = nullptr;
    bool isHang() const override { return hang; }
    void reachPlace(glm::vec3, foundation::ObjectArray) override {}
    void setHang(bool value, const std::string&, bool) override {
        hang = value;
        journal->push_back("manual.setHang(" + b(value) + ")");
    }
    void setMainAI() override { journal->push_back("manual.setMainAI()"); }
};

// Holds the journal by reference, so the journal has to outlive the controller.
struct RecordingCtrl : control::IActorCtrl {
    explicit RecordingCtrl(int ctrlKind, Journal& j) : kind(ctrlKind), journal(j) {}
    int kind;
    Journal& journal;
    // Owns the manual control; the inherited manual pointer merely refers to it and is good only
    // as long as this controller lives.
    std::unique_ptr<RecordingManual> ownManual;
    // What maxMoveSpeedValue reports; a test can write it to give the actor another speed.
    float speed = 5;
    void initCtrl(actor::Actor*) override { journal.push_back("ctrl.initCtrl"); }
    void initManual() override {
        // The journal is attached before the object is published through manual, so a caller that
        // reaches it can already record. Calling this again destroys the earlier manual control
        // and repoints manual.
        ownManual = std::make_unique<RecordingManual>();
        ownManual->journal = &journal;
        manual = ownManual.get();
    }
    void setCharCtrl(float r, float h) override { journal.push_back("ctrl.setCharCtrl"); }
    void stopMove(int type, bool, bool) override {
        journal.push_back("ctrl.stopMove(" + std::to_string(type) + ")");
    }
    void lockRoleActionImm() override { journal.push_back("ctrl.lock"); }
    void unlockRoleAction() override { journal.push_back("ctrl.unlock"); }
    void hitBack(glm::vec3 dir, float distance, float time, float pow) override {
        // std::to_string prints a float with six decimals, so a distance of 2 is recorded as
        // "ctrl.hitBack(2.000000)". Time and power are not kept, and the direction goes to hitDir
        // instead of the text.
        journal.push_back("ctrl.hitBack(" + std::to_string(distance) + ")");
        hitDir = dir;
    }
    float maxMoveSpeedValue() const override { return speed; }
    void dispose() override { journal.push_back("ctrl.dispose"); }
    glm::vec3 hitDir{0};
};

struct RecordingAiBase : control::IAiBase {
    std::string data;
    void setData(const std::string& d) override { data = d; }
};

// The update count and the requested types are kept in fields rather than in the journal, so frame
// updates don't crowd the entries a test compares.
struct RecordingAi : control::IAiManager {
    std::vector<int> types;
    int updates = 0;
    RecordingAiBase current;
    void update(float) override { ++updates; }
    // Each type gets the same object back, so data set for a later type overwrites what an earlier
    // one was given; only the order of the types is kept apart.
    control::IAiBase* addAI(int type) override {
        types.push_back(type);
        return &current;
    }
    // Null until the first addAI, which lets callers see an actor that has no AI yet.
    control::IAiBase* getCurrentAi() override { return types.empty() ? nullptr : &current; }
};

struct FakeSkill : combat::ISkillVo {
    explicit FakeSkill(int32_t skill, bool enable) : id(skill), on(enable) {}
    int32_t id;
    bool on;
    float cd = 0;
    int32_t skillId() const override { return id; }
    bool enabled() const override { return on; }
    void enabled(bool value) override { on = value; }
    float getCD() const override { return cd; }
    // The cast binds to ms before the division, so 1500 with a divisor of 1000 gives 1.5 seconds,
    // where integer division would give 1.
    void setCD(int32_t ms, int32_t divisor) override { cd = static_cast<float>(ms) / divisor; }
    void setCDTime(float s) override { cd = s; }
};

// Skills by list index, placed at their template's slot as the skill manager places them.
struct FakeSkills : combat::ISkillManager {
    // Indexed by slot, and a slot nobody filled holds null, so code that walks the list has to
    // test each entry.
    std::vector<std::unique_ptr<FakeSkill>> list;
    std::vector<int32_t> inUse;
    int mode = 1;
    int updates = 0;
    int disposes = 0;
    std::vector<int32_t> attempted;
    void init(actor::Actor*) override { list.clear(); }
    void setMode(int32_t m) override { mode = m; }
    void clearSkillList() override { list.clear(); }
    combat::ISkillVo* addSkill(std::shared_ptr<const data::TplSkill> tpl, bool enable) override {
        if (!tpl) return nullptr;
        // Template slots count from 1 and list positions from 0: slot 5 goes to index 4. The clamp
        // sends slot 0 to index 0 as well, so templates with slot 0 and slot 1 share a place.
        const int index = std::max(0, tpl->slot_num - 1);
        // The list only grows here; filling index 4 of an empty list leaves null entries at 0 to
        // 3.
        if (static_cast<int>(list.size()) <= index) list.resize(index + 1);
        // A skill already at that index is destroyed, so a pointer returned for it earlier must
        // not be used after this.
        list[index] = std::make_unique<FakeSkill>(tpl->id, enable);
        return list[index].get();
    }
    // Takes the index as given, without the shift and clamp of addSkill, so it must not be
    // negative. The new skill starts enabled whatever the state of the one it replaces.
    combat::ISkillVo* replaceSkill(std::shared_ptr<const data::TplSkill> tpl,
                                   int32_t index) override {
        if (!tpl) return nullptr;
        if (static_cast<int>(list.size()) <= index) list.resize(index + 1);
        list[index] = std::make_unique<FakeSkill>(tpl->id, true);
        return list[index].get();
    }
    // Null has two meanings here: the index is outside the list, or the slot is an unfilled one.
    combat::ISkillVo* getSkillAt(int32_t index) override {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
    }
    // Counts unfilled slots too, so it is one more than the highest index rather than the number
    // of skills.
    int32_t getSkillLength() const override { return static_cast<int32_t>(list.size()); }
    void setInUseIndex(std::vector<int32_t> indices) override { inUse = std::move(indices); }
    combat::ISkillVo* getSkillBySkillId(int32_t id) override {
        for (auto& s : list)
            if (s && s->id == id) return s.get();
        return nullptr;
    }
    // Looks for the skill first and builds it from its template only when it is absent, so
    // repeated calls for one id do not reset its cool-down. An id without a template yields null
    // through addSkill's own check.
    combat::ISkillVo* getAppendSkillBySkillId(int32_t id) override {
        if (auto* s = getSkillBySkillId(id)) return s;
        return addSkill(data::CTplSkill::GetTpl(id), true);
    }
    void attemptUseSkill(combat::ISkillVo* skill,
                         const std::vector<combat::SkillInputData>&) override {
        // A request without a skill is still recorded, as -1, so a test can tell it from no
        // request at all.
        attempted.push_back(skill ? skill->skillId() : -1);
    }
    void update(float) override { ++updates; }
    void dispose() override { ++disposes; }
};

// Accepts each change but never reports a state as current, so code under test that asks IsState
// takes its "not in that state" path even just after ChangeState.
struct RecordingStateMachine : foundation::QVConcreteComponent<actor::Actor>,
                               combat::IFightStateMachine {
    // Must be set before ready or ChangeState runs; the fixture's factory fills it in before
    // handing the machine over.
    Journal* journal = nullptr;
    int updates = 0;
    void ready() override { journal->push_back("fsm.ready"); }
    void suspend() override {}
    bool ChangeState(int key, float) override {
        journal->push_back("fsm.ChangeState(" + std::to_string(key) + ")");
        return true;
    }
    bool IsState(int) const override { return false; }
    void update(float) override { ++updates; }
};

// Calls whose effect a test reads are written to the journal under "ui."; the rest are swallowed.
// The sprite is an exception: it is kept in a field and leaves no entry.
struct RecordingDisplay : combat::ICombatUIManager {
    explicit RecordingDisplay(Journal& j) : journal(j) {}
    Journal& journal;
    std::string name;
    std::string sprite;
    void refreshBloodBar() override { journal.push_back("ui.refreshBloodBar"); }
    void setUnionName(const std::string&) override {}
    void SetSpouseName(const std::string&) override {}
    void SetServerName(const std::string&) override {}
    void SetBattleTeamName(const std::string&) override {}
    void setName(const std::string& t) override {
        name = t;
        journal.push_back("ui.setName(" + t + ")");
    }
    void updateNameColor() override { journal.push_back("ui.updateNameColor"); }
    void setTitle(const std::vector<int32_t>&, bool) override {}
    void setTitleLevel(int32_t) override {}
    void setBattleTitleLevel(int32_t) override {}
    void setFlag(int32_t v) override { journal.push_back("ui.setFlag(" + std::to_string(v) + ")"); }
    void setHpBarSprite(const std::string& s) override { sprite = s; }
    void updateHpBarColor() override {}
    void showBloodBar(bool v) override { journal.push_back("ui.showBloodBar(" + b(v) + ")"); }
    void showNamePad(bool v) override { journal.push_back("ui.showNamePad(" + b(v) + ")"); }
    void ShowAllUIInfo(bool v) override { journal.push_back("ui.ShowAllUIInfo(" + b(v) + ")"); }
    void init(actor::AbstractActor*, bool initUI) override {
        journal.push_back("ui.init(" + b(initUI) + ")");
    }
    void dispose() override { journal.push_back("ui.dispose"); }
    void addFly(int64_t value, float, const std::string&, int32_t, int32_t, bool, bool, bool,
                float) override {
        // Only the number is recorded, so the colour, scale or style arguments of a floating text
        // cannot be checked through the journal.
        journal.push_back("ui.addFly(" + std::to_string(value) + ")");
    }
    void setAlwaysNotShowBloodBar(bool v) override {
        journal.push_back("ui.setAlwaysNotShowBloodBar(" + b(v) + ")");
    }
    void switchLayerType(int32_t t) override {
        journal.push_back("ui.switchLayerType(" + std::to_string(t) + ")");
    }
    void ShowBuffAnim(const std::string& prefix) override {
        journal.push_back("ui.ShowBuffAnim(" + prefix + ")");
    }
    void setTitleList(const std::vector<combat::TitleInfo>& titles, bool) override {
        // One entry per title, so an empty list leaves no trace in the journal.
        for (const auto& t : titles) journal.push_back("ui.title(" + t.name + ")");
    }
};

struct RecordingCamera : fx::ICameraCtrl {
    Journal& journal;
    float maxDistance = 0;
    explicit RecordingCamera(Journal& j) : journal(j) {}
    float cam_max_dis() const override { return maxDistance; }
    void cam_max_dis(float value) override { maxDistance = value; }
    void angle(float) override {}
    void horAngle(float) override {}
    float cam_hor_angle() const override { return 0; }
    float cam_far_plane() const override { return 0; }
    void setClip(float, bool) override {}
    void setReflectCull(int) override {}
    void SetShake(bool) override {}
    void setHDR(bool) override {}
    void setPostFX(bool) override {}
    void setAntiAliasing(bool) override {}
    void setTarget(engine::Transform* target, bool targetLess, bool) override {
        // The target is reduced to whether there is one, which keeps addresses out of the text:
        // following an actor with targetLess off reads "camera.setTarget(actor,0)".
        journal.push_back(std::string("camera.setTarget(") + (target ? "actor" : "none") + "," +
                          b(targetLess) + ")");
    }
};

// Hands out the same camera on each request, so its maxDistance persists across callers, whereas
// each display is a new object owned by the caller. There is no control panel and no water
// reflection, so code under test sees null for both.
struct FakeUi : ui::AbstractControlFactory {
    explicit FakeUi(Journal& j) : journal(j), camera(j) {}
    Journal& journal;
    RecordingCamera camera;
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return &camera; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
    std::unique_ptr<combat::ICombatUIManager> CreateCombatUIManager() override {
        return std::make_unique<RecordingDisplay>(journal);
    }
};

struct RecordingScripts : script::CSHelperImplement {
    Journal calls;
    void BrocastEvent2Lua(const std::string& name, const script::ScriptArgs* args) override {
        calls.push_back(line(name, args));
    }
    std::optional<script::ScriptArgs> CallMethod(const std::string& module,
                                                 const std::string& function,
                                                 const script::ScriptArgs& args) override {
        calls.push_back(line("call " + module + "." + function, &args));
        // An empty optional stands for a script call without a result; the call itself is already
        // recorded by then.
        return std::nullopt;
    }
    // Joins the name and the arguments with colons, so "Name" with "n4" and 700 becomes
    // "Name:n4:700". A null argument list and an empty one both give the bare name.
    static std::string line(const std::string& name, const script::ScriptArgs* args) {
        std::string text = name;
        if (args) {
            for (const auto& v : *args) {
                // Written before the value is looked at, so an empty string still leaves its colon
                // and later arguments keep their positions.
                text += ":";
                // A variant holds one alternative at a time, so at most one of these tests appends
                // text. Doubles come out with six decimals.
                if (const auto* s = std::get_if<std::string>(&v)) text += *s;
                if (const auto* i = std::get_if<int64_t>(&v)) text += std::to_string(*i);
                if (const auto* d = std::get_if<double>(&v)) text += std::to_string(*d);
                if (const auto* f = std::get_if<bool>(&v)) text += *f ? "true" : "false";
            }
        }
        return text;
    }
};

struct RecordingInterpreter : actor::ActorInterpreterImplement {
    int32_t mode = 1;
    Journal calls;
    std::vector<std::shared_ptr<actor::ActorVo>> cached;
    int32_t getMode() const override { return mode; }
    void setMode(int32_t m) override { mode = m; }
    void clearCache() override {}
    void ClearBhvCache() override {}
    void cacheRemoteActor(std::shared_ptr<actor::ActorVo> vo) override {
        // The id has to be read before the next line moves the record away. The records stay in
        // cached even after removeActor, so a test can inspect what was queued.
        calls.push_back("cache " + vo->instId);
        cached.push_back(std::move(vo));
    }
    bool removeActor(const std::string& id) override {
        calls.push_back("remove " + id);
        // Tells the caller that nothing was removed from a queue, whatever had been cached before.
        return false;
    }
    void receiveSkill(int64_t caster, const net::QVSkillInfo& info, int32_t cd) override {
        calls.push_back("receiveSkill " + std::to_string(caster) + " " + info.skillid + " " +
                        std::to_string(cd));
    }
};

// Ignores setEnableShadow on purpose of staying fixed: isEnableShadow keeps answering true unless
// a test writes the enabled field itself.
struct NoShadowProjector : fx::ShadowImplement {
    bool enabled = true;
    void simpleInit(float, float) override {}
    void disable() override {}
    void changeRTSize(int) override {}
    bool isEnableShadow() override { return enabled; }
    void setEnableShadow(bool) override {}
    void setSoftShadow(bool) override {}
};

// Table rows added for one test and taken out again.
template <class Table>
struct Rows {
    // Remembers the ids to erase. Adding an id twice lists it twice, and the second erase simply
    // finds nothing.
    std::vector<int32_t> ids;
    typename Table::Row& add(int32_t id) {
        auto row = std::make_shared<typename Table::Row>();
        row->id = id;
        // A row already stored under this id is replaced and is not put back when the helper is
        // destroyed.
        Table::mDictData[id] = row;
        ids.push_back(id);
        // The object was created non-const by make_shared, so writing through this cast is well
        // defined. The table shares the same object, so fields set after add are seen by later
        // lookups.
        return const_cast<typename Table::Row&>(*Table::mDictData[id]);
    }
    ~Rows() {
        for (int32_t id : ids) Table::mDictData.erase(id);
    }
};

// A runtime with the actor subsystem set up and every neighbour recorded.
class ActorTest : public ::testing::Test {
protected:
    ActorTest() {
        actor::ActorModule::install();
        // These tests stand in for the scene's side of entering and leaving themselves.
        actor::QVAOIComponent::Implement({});
        // The recorders are registered after both modules are installed, so theirs are the last
        // registrations made for these interfaces.
        scene::SceneModule::install();
        // The factories capture this fixture, so they may be called only while it lives; the next
        // test's constructor registers new ones in their place.
        control::IActorCtrl::Implement([this](int kind) {
            ctrlKinds.push_back(kind);
            auto ctrl = std::make_unique<RecordingCtrl>(kind, journal);
            return ctrl;
        });
        control::IAiManager::Implement([this]() -> std::unique_ptr<control::IAiManager> {
            auto ai = std::make_unique<RecordingAi>();
            // Only a plain pointer is noted, because ownership leaves with the return value. The
            // entry may be used only as long as the actor's AI exists; the same holds for
            // skillManagers.
            ais.push_back(ai.get());
            return ai;
        });
        combat::ISkillManager::Implement([this]() -> std::unique_ptr<combat::ISkillManager> {
            auto skills = std::make_unique<FakeSkills>();
            skillManagers.push_back(skills.get());
            return skills;
        });
        combat::IFightStateMachine::Implement([this] {
            auto fsm = std::make_shared<RecordingStateMachine>();
            // Set before the machine is handed over, since ready writes through this pointer.
            fsm->journal = &journal;
            return fsm;
        });
        ui = std::make_shared<FakeUi>(journal);
        ui::AbstractControlFactory::setInstance(ui);
        scripts = std::make_shared<RecordingScripts>();
        script::CSHelper::Implement(scripts);
        interpreter = std::make_shared<RecordingInterpreter>();
        actor::ActorInterpreter::Implement(interpreter);
        shadows = std::make_shared<NoShadowProjector>();
        fx::ShadowHelper::Implemenet(shadows);
        listenScene();
        // The ids are string literals, so the pointers that listenGame's handlers capture stay
        // valid for the whole program.
        for (const char* id : {"Actor_RoleDead_GE", "Actor_RoleDispose_GE", "Actor_RoleRevive_GE",
                               "Actor_HeroActive", "Actor_HeroDeactive"})
            listenGame(id);
        addBasicRows();
    }

    // Sample tables are global and would leak into the next test, so they are cleared when they
    // were loaded. This body runs before the Rows members are destroyed; their erases then find
    // nothing and do no harm.
    ~ActorTest() override {
        if (tablesLoaded_) {
            data::CDataMgr::Reset();
            data::ClearAllTables();
        }
    }

    void step(double seconds) { runtime.step(seconds); }
    // Frames of 1/30 s until done holds (at most `frames` of them); whether it held.
    bool frameUntil(const std::function<bool()>& done, int frames = 300) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // 300 frames cover 10 seconds of the stepped clock. It is evaluated once more for the
        // result, so it must be repeatable without side effects.
        for (int i = 0; i < frames && !done(); ++i) step(1.0 / 30);
        return done();
    }
    // The application's built packages (the sample content: characters, effects, tables)
    // opened through the resource manager, read from the build folder.
    void usePackages() {
        // Both folders are set before the resource manager is created and initialised, so it
        // starts from them.
        engine::AppPaths::current().setStreamingAssetsPath(PackageRoot::get().app.string());
        engine::AppPaths::current().setPersistentDataPath(PackageRoot::get().data.string());
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        // The manifest finishes over frames, so the clock has to be stepped while waiting. A
        // failed assertion here leaves only this helper; the calling test goes on unless it checks
        // for the failure.
        ASSERT_TRUE(frameUntil([&] { return manifest->IsDone(); }));
        ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
    }
    // The sample tables in place of the rows made by hand (after usePackages).
    void useSampleTables() {
        // Removes the rows from addBasicRows as well, so record looks up 301 in the sample tables
        // from here on.
        data::ClearAllTables();
        data::CDataMgr::InitAllTpl();
        // Raised before the wait, so the destructor cleans up even if loading does not finish in
        // time.
        tablesLoaded_ = true;
        ASSERT_TRUE(frameUntil([] { return data::CDataMgr::HasInit(); }));
    }
    void stepFor(double seconds, double frame = 0.1) {
        // The small slack absorbs rounding: ten additions of 0.1 give slightly less than 1, which
        // would otherwise add an eleventh frame to stepFor(1). A time that is not a multiple of
        // the frame is rounded up, so 0.25 runs three frames of 0.1.
        for (double t = 0; t < seconds - 1e-9; t += frame) step(frame);
    }
    actor::QVActorManager& registry() { return actor::QVActorManager::Instance(); }

    // A fresh record of the kind with the body row 301.
    std::shared_ptr<actor::ActorVo> record(int32_t type, int64_t longId = 0, int32_t objId = 0) {
        auto vo = std::make_shared<actor::ActorVo>();
        vo->type = type;
        vo->long_id = longId;
        vo->obj_id = objId;
        // Looked up when the record is made, so row changes meant for this actor belong before the
        // actor is built if they swap the row for another.
        vo->tplRes = data::CTplChaRes::GetTpl(301);
        // The two ids are added, not joined: a record with long id 4 and object id 0 is named
        // "n4". Expected script texts rely on this and on the 800 hit points below.
        vo->name = "n" + std::to_string(longId + objId);
        vo->hp = vo->hp_max = 800;
        return vo;
    }
    // The hero of that id, active in the registry.
    actor::Actor* makeHero(int64_t longId = 1) {
        actor::Actor* h = actor::QVActorFactory::instPlayer(
            record(actor::ActorVo::TYPE_HERO, longId), true, true, {}, 0);
        // Makes this actor the registry's active hero, which sets it apart from those remote adds.
        registry().activeHero(h);
        return h;
    }
    // An actor made by the remote builder, registered.
    actor::Actor* remote(int32_t type, int64_t longId) {
        actor::Actor* a =
            actor::QVActorFactory::instRemoteRole(record(type, longId), 0, 0, 0, false, {});
        registry().addActor(a);
        return a;
    }

    Journal scene;  // the scene's enter and leave requests
    Journal games;  // the actor game events fired
    // Shared by reference with the recorders. It is declared before runtime, so it is still there
    // while the runtime is torn down.
    Journal journal;
    std::vector<int> ctrlKinds;
    std::vector<RecordingAi*> ais;
    std::vector<FakeSkills*> skillManagers;
    std::shared_ptr<FakeUi> ui;
    std::shared_ptr<RecordingScripts> scripts;
    std::shared_ptr<RecordingInterpreter> interpreter;
    std::shared_ptr<NoShadowProjector> shadows;
    Rows<data::CTplChaRes> resRows;
    Rows<data::CTplMonster> monsterRows;
    Rows<data::CTplBuff> buffRows;
    Rows<data::CTplSkill> skillRows;
    Rows<data::CTplDramas> dramaRows;
    engine::LogCapture logs;
    // Declared after the records, rows and log capture, so it is destroyed before them and can
    // still write to them as it shuts down.
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};

private:
    // An application folder whose platform folder is the build's package set, and an empty
    // data folder, made once per test program and removed when it ends.
    struct PackageRoot {
        std::filesystem::path root, app, data;
        PackageRoot() {
            namespace fs = std::filesystem;
            // The process id keeps test programs that run side by side out of each other's
            // folders.
            root = fs::temp_directory_path() / ("gc-actor-" + std::to_string(::getpid()));
            app = root / "app";
            data = root / "data";
            // Clears what an earlier process with the same id may have left, since creating the
            // link below would fail if it already existed.
            fs::remove_all(root);
            fs::create_directories(app);
            fs::create_directories(data);
            // Links the packages instead of copying them. remove_all deletes a symbolic link
            // without following it, so the cleanup leaves the built packages alone.
            fs::create_directory_symlink(fs::path(GC_BINARY_DIR) / "content" / "packages",
                                         app / "Android");
        }
        ~PackageRoot() {
            // With an error code the removal reports failure without throwing, which matters in a
            // destructor that runs at program exit.
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        }
        static PackageRoot& get() {
            // Created on the first usePackages and shared by later tests of the program, so files
            // one test writes to the data folder are still there for the next.
            static PackageRoot root;
            return root;
        }
    };
    bool tablesLoaded_ = false;

    void listenScene() {
        // The listeners are attached to the scene that is current when the fixture is built.
        scene::AbstractScene& current = scene::LevelManager::Instance().curScene();
        using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
        current.addActionEventListener(
            scene::SceneActorEnterSceneActionEvent::kId,
            foundation::QVSimulationObject::ActionHandler::fromCallable(
                [this](foundation::QVSimulationObject*, const Pack& pack) {
                    auto* e = dynamic_cast<scene::SceneActorEnterSceneActionEvent*>(pack.Data());
                    // Gives "enter " and the actor's id, or "enter ?" when the event, the actor or
                    // its record is absent.
                    scene.push_back(std::string("enter ") + (e && e->actor && e->actor->actorVo
                                                                 ? e->actor->actorVo->instId
                                                                 : "?"));
                    // Registers the actor even when it has no record; the request has been noted
                    // by then, so the journal shows it ahead of anything registering causes.
                    if (e && e->actor) registry().addActor(e->actor);
                }));
        current.addActionEventListener(
            scene::SceneActorLeaveSceneActionEvent::kId,
            foundation::QVSimulationObject::ActionHandler::fromCallable(
                [this](foundation::QVSimulationObject*, const Pack& pack) {
                    auto* e = dynamic_cast<scene::SceneActorLeaveSceneActionEvent*>(pack.Data());
                    // Reads like "leave 7 dispose=1 dead=0". A leave request is only noted: the
                    // actor stays in the registry unless something else takes it out.
                    scene.push_back("leave " + (e ? e->ActorId : std::string("?")) + " dispose=" +
                                    b(e && e->isDispose) + " dead=" + b(e && e->isIncludeDead));
                }));
    }
    void listenGame(const char* id) {
        foundation::QVGameEventManager::Instance().addGameEventListener(
            id, foundation::QVGameEventManager::Handler::fromCallable(
                    [this, id](foundation::QVSimulationObject* sender,
                               const foundation::QVEventPack<foundation::QVGameEvent>&) {
                        auto* a = dynamic_cast<actor::AbstractActor*>(sender);
                        // The sender has to be an actor with a record to be named; otherwise the
                        // entry ends in "none", so an event fired without an actor can still be
                        // counted.
                        games.push_back(std::string(id) + " " +
                                        (a && a->actorVo ? a->actorVo->instId : "none"));
                    }));
    }
    void addBasicRows() {
        // The body that record gives to each actor made here. Its weapon text refers to row 501,
        // which is why that row is added below too.
        auto& body = resRows.add(301);
        body.name = "warrior";
        body.cha_mod = "hero_m";
        body.anim_ctrl = "hero_ctrl";
        body.cha_mod_part = "body|head";
        body.weapon = "501|hand_r";
        body.center = "1000|2000|1500|500";
        resRows.add(102).name = "fallback";
        resRows.add(501).cha_mod = "sword_01";
    }
};

}  // namespace actortest
