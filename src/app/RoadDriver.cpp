#include "RoadDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "actor/QVActorManager.h"
#include "boot/LoginStateMachineMgr.h"
#include "boot/LoginView.h"
#include "boot/Res.h"
#include "boot/ServerView.h"
#include "combat/CombatUIManager.h"
#include "combat/HpBar.h"
#include "control/ActorCtrl.h"
#include "control/ControlPanel.h"
#include "control/IActorCtrl.h"
#include "control/ManualCtrl.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"
#include "foundation/QVGameEventManager.h"
#include "net/G2C_Skill_Process.h"
#include "net/GameServerNetController.h"
#include "net/QVGameContext.h"
#include "net/QVMessageFactory.h"
#include "scene/LevelManager.h"
#include "scene/SceneObject.h"
#include "scene/SceneObjectData.h"
#include "scene/SceneObjectRegistry.h"
#include "script/ScriptMsgHelper.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UIEventListenerEx.h"
#include "ui/UIManager.h"

namespace {

using Handler = foundation::QVGameEventManager::Handler;
using Step = RoadDriver::Step;

// The game events of the way into the game, with the step and the line each prints.
struct EventStep {
    const char* id;
    Step step;
    const char* text;
};
constexpr EventStep kEvents[] = {
    {"Init_OnEnter", Step::Init, "Init: preparing the application"},
    {"Login_OnEnter", Step::Login, "Login: the login screen"},
    {"ChooseServer_OnEnter", Step::ChooseServer, "ChooseServer: the server selection"},
    {"Patch_OnEnter", Step::Patch, "Patch: checking the resources against the server's list"},
    {"AfterPatch_OnEnter", Step::AfterPatch, "AfterPatch: initialising the game"},
    {"ServerStart", Step::ServerStart, "ServerStart: authenticating with the login service"},
    {"ConnectLogin_Success", Step::GameServer, "connected to the game server; logging in"},
    {"ConnectLogin_Fail", Step::GameServer, "the connection to the game server failed"},
};

// The game's own messages the road watches on their way to the scripts (docs/road.md).
constexpr std::int32_t kCharacterList = 202;
constexpr std::int32_t kEnterGame = 204;

// The hero casts from this near the monster, and again after this many frames without an
// answer; between answered casts it waits for the skill's cool-down.
constexpr float kReach = 2.0f;
constexpr int kRetryFrames = 90;
constexpr int kCoolDownFrames = 60;
// Dialogues answered at most (a dialogue that shows again at every answer stops there), and
// the times a failed login or server start is tried again.
constexpr int kMostAnswers = 20;
constexpr int kRetries = 3;

void click(engine::Object& o) {
    ui::UIEventListenerEx::GetEx(o).handleClick();
}

actor::Actor* hero() {
    net::QVGameContext* context = net::QVGameContext::Instance();
    return context ? dynamic_cast<actor::Actor*>(context->getHero()) : nullptr;
}

glm::vec3 where(actor::Actor& a) {
    return a.transform().position();
}

float groundDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string actorName(const actor::Actor& a) {
    return a.actorVo ? a.actorVo->name + " " + a.actorVo->instId : std::string("?");
}

control::ManualCtrl* manualOf(actor::Actor* a) {
    return a && a->ActCtrl ? dynamic_cast<control::ManualCtrl*>(a->ActCtrl->manual) : nullptr;
}

// The hit-point bar of the actor's overhead display, in percent; -1 without one.
int barPercent(const actor::Actor& a) {
    const auto* display = dynamic_cast<const combat::CombatUIManager*>(a.CombatUIMgr);
    if (display == nullptr || !display->bloodBar) return -1;
    return static_cast<int>(std::lround(display->bloodBar->_hpPercent * 100.0f));
}

// The floating numbers the overhead display holds (waiting or flying).
std::size_t numbersOf(const actor::Actor& a) {
    const auto* display = dynamic_cast<const combat::CombatUIManager*>(a.CombatUIMgr);
    return display ? display->flyBloodQueue.size() + display->fpList.size() : 0;
}

scene::SceneObject* anyLoot() {
    auto registry = std::dynamic_pointer_cast<scene::SceneObjectRegistry>(
        scene::SceneObjectManager::Implement());
    if (!registry) return nullptr;
    for (const auto& ref : registry->objMap()) {
        scene::SceneObject* o = ref.get();
        if (o && o->data && o->data->type == scene::SceneObjectData::TYPE_LOOT) return o;
    }
    return nullptr;
}

bool lootLive(std::int64_t id) {
    return scene::SceneObjectManager::GetObject(scene::SceneObjectData::TYPE_LOOT, id) != nullptr;
}

RoadDriver*& installed() {
    return engine::perRun<RoadDriver*>();
}

}  // namespace

const char* RoadDriver::stepName(Step step) {
    static constexpr const char* kNames[] = {
        "Init",        "Login",       "ChooseServer",   "Patch",      "AfterPatch",
        "ServerStart", "game server", "character list", "enter game", "map",
        "main view",   "actors",      "walk",           "arrival",    "cast",
        "damage",      "death",       "loot",           "pick-up",    "shutdown",
    };
    return kNames[static_cast<std::size_t>(step)];
}

// Sees every message handed to the scripts on its way to the implementation underneath.
class RoadDriver::MessageTap : public script::ScriptMsgImplement {
public:
    MessageTap(RoadDriver* driver, std::shared_ptr<script::ScriptMsgImplement> inner)
        : driver_(driver), inner_(std::move(inner)) {}
    void transferData(int32_t msgId, std::span<const uint8_t> bytes) override {
        if (inner_) inner_->transferData(msgId, bytes);
        if (RoadDriver* d = driver_.get()) d->messageToScripts(msgId, bytes.size());
    }

private:
    engine::Ref<RoadDriver> driver_;
    std::shared_ptr<script::ScriptMsgImplement> inner_;
};

RoadDriver& RoadDriver::install(Account account, bool keepRunning) {
    RoadDriver& driver = foundation::Global::monoObject().addBehaviour<RoadDriver>();
    installed() = &driver;
    driver.account_ = std::move(account);
    driver.keepRunning_ = keepRunning;
    for (const EventStep& e : kEvents)
        foundation::QVGameEventManager::Instance().addGameEventListener(
            e.id, Handler(&driver, &RoadDriver::onEvent));
    engine::Ref<RoadDriver> self(&driver);
    net::GameServerNetController::hooks().received = [self](std::int16_t id,
                                                            std::span<const std::uint8_t> body) {
        if (RoadDriver* d = self.get()) d->messageArrived(id, body);
    };
    // The start-up enters "Init" at once, before the driver listens.
    if (LoginStateMachineMgr* flow = LoginStateMachineMgr::existing())
        if (flow->currentName() == LoginStateDefine::Init)
            driver.reach(Step::Init, kEvents[0].text);
    return driver;
}

RoadDriver* RoadDriver::existing() {
    if (engine::Runtime::tryCurrent() == nullptr) return nullptr;
    return installed();
}

void RoadDriver::onDestroyed() {
    if (engine::Runtime::tryCurrent() == nullptr) return;
    if (installed() == this) {
        installed() = nullptr;
        net::GameServerNetController::hooks().received = nullptr;
    }
    for (const EventStep& e : kEvents)
        foundation::QVGameEventManager::Instance().removeGameEventListener(
            e.id, Handler(this, &RoadDriver::onEvent));
}

void RoadDriver::say(const std::string& line) {
    lines_.push_back(line);
    std::printf("road: %s\n", line.c_str());
    std::fflush(stdout);
}

void RoadDriver::reach(Step step, const std::string& line) {
    if (anyStep_ && step <= reached_) return;
    anyStep_ = true;
    reached_ = step;
    trace_.push_back(line);
    say(line);
}

std::string RoadDriver::waitingFor() const {
    if (!anyStep_) return "the start-up";
    if (fightEnded()) return "nothing";
    return stepName(static_cast<Step>(static_cast<int>(reached_) + 1));
}

std::string RoadDriver::summary(std::int64_t sent, std::int64_t received) const {
    std::string s = fmt::format("{} frames, {} of {} steps reached (last: {})", frames_,
                                anyStep_ ? stepsReached() : 0, kSteps, stepName(reached_));
    if (sent >= 0) s += fmt::format(", {} messages to the server", sent);
    if (received >= 0) s += fmt::format(", {} from it", received);
    return s;
}

void RoadDriver::onEvent(foundation::QVSimulationObject*,
                         const foundation::QVEventPack<foundation::QVGameEvent>& pack) {
    for (const EventStep& e : kEvents)
        if (pack.Id() == e.id) {
            // After the game was entered, the login screen is the way back, not a step on.
            if (reached_ >= Step::EnterGame) {
                if (e.step == Step::Login) say(e.text);
                continue;
            }
            reach(e.step, e.text);
        }
}

void RoadDriver::messageToScripts(std::int32_t id, std::size_t size) {
    // Messages the native code reads as well (the results) are not yet the game's own.
    if (net::QVMessageFactory::has(static_cast<std::int16_t>(id))) return;
    if (messages_++ == 0)
        say("the scripts received the first game message (id " + std::to_string(id) + ", " +
            std::to_string(size) + " bytes)");
    if (id == kCharacterList)
        reach(Step::CharacterList,
              "the character list reached the scripts; they choose a character");
    if (id == kEnterGame)
        reach(Step::EnterGame, "the server lets the chosen character into the game");
}

void RoadDriver::messageArrived(std::int16_t id, std::span<const std::uint8_t> body) {
    if (targetId_.empty() || reached_ < Step::Arrived || reached_ >= Step::Death) return;
    // What came before has been applied: told first, with the bar and the numbers as they
    // stand now (a death that came with the hits takes the numbers away).
    tellHits();
    if (id != net::G2C_Skill_Process::MSG_ID) return;
    net::G2C_Skill_Process message;
    try {
        message.unpackFormBuffer(body);
    } catch (const std::exception&) {
        return;  // the handler logs what does not read
    }
    for (const net::SkillProcessInfo& hit : message.ProcessList())
        if (hit.TargetId() == targetId_ && !hit.isMiss)
            comingHits_.push_back(Hit{hit.damage, hit.hp});
}

void RoadDriver::seeNumbers() {
    actor::Actor* t = target();
    if (reached_ < Step::Damage && t != nullptr && hits_ > 0 && numbersOf(*t) > 0)
        reach(Step::Damage, "the damage numbers fly over the monster in the combat display");
}

void RoadDriver::tellHits() {
    if (comingHits_.empty()) return;
    std::vector<Hit> hits;
    hits.swap(comingHits_);
    actor::Actor* t = target();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const Hit& hit = hits[i];
        if (hits_ > 0 && targetHp_ <= 0) break;  // told with the death already
        ++hits_;
        targetHp_ = std::max<std::int64_t>(hit.hp, 0);
        castWait_ = kCoolDownFrames;
        std::string line;
        if (hit.hp <= 0) {
            line = fmt::format("hit {}: {} damage, the last of its hit points", hits_, hit.damage);
        } else {
            const std::int64_t max = t && t->actorVo ? t->actorVo->hp_max : 0;
            // The bar shows the last hit of those that came together.
            const int bar = i + 1 == hits.size() && t ? barPercent(*t)
                            : max > 0 ? static_cast<int>(std::lround(100.0 * hit.hp / max))
                                      : -1;
            line = fmt::format("hit {}: {} damage, {} of {} hit points left, bar at {}%", hits_,
                               hit.damage, hit.hp, max, bar);
        }
        trace_.push_back(line);
        say(line);
    }
    // Their numbers, while the display still holds them.
    seeNumbers();
}

bool RoadDriver::answerDialogue(const std::string& state) {
    ui::UIDialoguePanel* panel = ui::UIDialoguePanel::instance();
    const bool showing = panel != nullptr && panel->object().activeSelf();
    if (!showing) {
        dialogueShown_ = false;
        return false;
    }
    if (dialogueShown_) return true;
    dialogueShown_ = true;
    const auto text = [](const engine::Ref<toolkit::Label>& label) {
        return label ? label->text() : std::string();
    };
    engine::Object* button = nullptr;
    std::string label;
    if (panel->btn_1 && panel->btn_1->activeSelf()) {
        button = panel->btn_1.get();
        label = text(panel->label_btn1);
    } else if (panel->btn_2 && panel->btn_2->activeSelf()) {
        button = panel->btn_2.get();
        label = text(panel->label_btn2);
    } else if (panel->btn_close && panel->btn_close->activeSelf()) {
        button = panel->btn_close.get();
        label = "close";
    }
    const std::string where = state.empty() ? std::string() : state + ": ";
    if (button == nullptr) {
        say(where + "the dialogue \"" + text(panel->label_title) + "\": \"" +
            text(panel->label_content) + "\" has no button to press");
        return true;
    }
    if (answered_ == kMostAnswers) {
        say(where + "the dialogue \"" + text(panel->label_content) +
            "\" shows again and again; it is answered no more");
        ++answered_;
    }
    if (answered_ > kMostAnswers) return true;
    ++answered_;
    say(where + "the dialogue \"" + text(panel->label_title) + "\": \"" +
        text(panel->label_content) + "\" answered \"" + label + "\"");
    click(*button);
    // A button that shows the next dialogue at once leaves the panel up: that one is
    // answered on the next frame.
    dialogueShown_ = false;
    // After a failure the player tries the step again (a few times).
    if (state == LoginStateDefine::Login || state == LoginStateDefine::ChooseServer) {
        if (++retries_ <= kRetries) {
            typed_ = false;
            started_ = false;
        }
    }
    return true;
}

void RoadDriver::onUpdate() {
    ++frames_;
    // The message hand-off is wrapped whenever something else took its place (the script
    // host installs its own once the game is initialised).
    auto current = script::ScriptMsgHelper::Implement();
    if (current != tap_ || !tap_) {
        tap_ = std::make_shared<MessageTap>(this, current);
        script::ScriptMsgHelper::Implement(tap_);
    }
    if (quitIn_ > 0 && --quitIn_ == 0) {
        reach(Step::Shutdown, "the fight ended as scripted; shutting down");
        say("summary: " + summary());
        if (!keepRunning_) engine::Application::Quit(0);
        return;
    }

    tellHits();
    LoginStateMachineMgr* flow = LoginStateMachineMgr::existing();
    const std::string state = flow ? flow->currentName() : std::string();
    if (reached_ < Step::EnterGame) {
        // A dialogue waits for its answer before anything else goes on.
        if (answerDialogue(state)) return;
        playLogin(state);
    } else if (!backAtLogin_ && reached_ < Step::Shutdown) {
        if (state == LoginStateDefine::Login) {
            ui::UIDialoguePanel* panel = ui::UIDialoguePanel::instance();
            if (panel != nullptr && panel->object().activeSelf()) {
                backAtLogin_ = true;
                say("the connection was lost at step \"" + std::string(stepName(reached_)) +
                    "\"; back at the login with the dialogue \"" +
                    (panel->label_content ? panel->label_content->text() : std::string()) + "\"");
            }
            return;
        }
        if (answerDialogue(state)) return;
        playMap();
    }
}

void RoadDriver::playLogin(const std::string& state) {
    if (state != LoginStateDefine::Login) typed_ = false;
    if (state != LoginStateDefine::ChooseServer) started_ = false;

    if (state == LoginStateDefine::Login && !typed_) {
        engine::Object* o = engine::Object::find("LoginView");
        LoginView* view = o ? o->getBehaviour<LoginView>() : nullptr;
        if (view != nullptr && view->started() && view->m_loginBtn) {
            typed_ = true;
            if (view->m_inputUserName) view->m_inputUserName->setValue(account_.name);
            if (view->m_inputPassword) view->m_inputPassword->setValue(account_.password);
            say("Login: account \"" + account_.name + "\" typed, login pressed");
            click(*view->m_loginBtn);
        }
    }
    if (state == LoginStateDefine::ChooseServer && !started_) {
        engine::Object* o = engine::Object::find("ServerView");
        ServerView* view = o ? o->getBehaviour<ServerView>() : nullptr;
        if (view != nullptr && !view->serverInfo.empty() && view->startButton) {
            started_ = true;
            say("ChooseServer: server " + view->serverInfo + " chosen, start pressed");
            click(*view->startButton);
        }
    }
}

actor::Actor* RoadDriver::target() const {
    if (targetId_.empty()) return nullptr;
    return actor::QVActorManager::Instance().getActor(targetId_, true);
}

void RoadDriver::playMap() {
    scene::LevelManager& levels = scene::LevelManager::Instance();
    scene::AbstractScene* scene = scene::LevelManager::existingScene();
    actor::Actor* h = hero();
    if (reached_ < Step::MapEntered) {
        if (scene == nullptr || scene->type != 4 || levels.doingLoadScene || !levels.HasLoaded() ||
            h == nullptr)
            return;
        const glm::vec3 at = where(*h);
        reach(Step::MapEntered,
              fmt::format("entered map {}; the hero {} stands at ({:.0f}, {:.0f})", scene->sceneId,
                          h->actorVo ? h->actorVo->name : std::string("?"), at.x, at.z));
        return;
    }
    if (h == nullptr) return;
    if (reached_ < Step::MainView) {
        ui::UIManager* views = ui::UIManager::instance();
        if (views != nullptr && views->isOpened("MainView") && views->isOpened("BattlePanel") &&
            control::ControlPanel::instance() != nullptr)
            reach(Step::MainView, "the scripts opened the main view with the battle panel");
        // The actors may enter before the view opens: both are waited for.
    }
    if (reached_ >= Step::MainView && reached_ < Step::ActorsEntered) {
        std::size_t players = 0, monsters = 0;
        for (actor::Actor* a : actor::QVActorManager::Instance().actors()) {
            if (a == nullptr || a->isMain || !a->actorVo) continue;
            players += a->actorVo->type == actor::ActorVo::TYPE_PLAYER ? 1 : 0;
            monsters += a->actorVo->type == actor::ActorVo::TYPE_MONSTER ? 1 : 0;
        }
        // The actors of one message enter over a few frames: counted once they stay put.
        if (players + monsters == 0 || players + monsters != actorCount_) {
            actorCount_ = players + monsters;
            stableFrames_ = 0;
            return;
        }
        if (++stableFrames_ < 10) return;
        actor::Actor* nearest = nullptr;
        float best = 0;
        for (actor::Actor* a : actor::QVActorManager::Instance().actors()) {
            if (a == nullptr || a->isDead || !a->actorVo ||
                a->actorVo->type != actor::ActorVo::TYPE_MONSTER)
                continue;
            const float d = groundDistance(where(*a), where(*h));
            if (nearest == nullptr || d < best) {
                nearest = a;
                best = d;
            }
        }
        reach(Step::ActorsEntered,
              fmt::format("{} player{} and {} monster{} entered from the area of interest", players,
                          players == 1 ? "" : "s", monsters, monsters == 1 ? "" : "s"));
        if (nearest == nullptr) return;
        targetId_ = nearest->actorVo->instId;
        targetName_ = actorName(*nearest);
        targetHp_ = nearest->actorVo->hp;
    }
    actor::Actor* t = target();
    if (reached_ == Step::ActorsEntered) {
        control::ManualCtrl* manual = manualOf(h);
        if (t == nullptr || manual == nullptr || walking_) return;
        walking_ = true;
        const glm::vec3 to = where(*t);
        reach(Step::Walk, fmt::format("the hero walks a navigation-mesh path to the monster {} "
                                      "({:.1f} away)",
                                      actorName(*t), groundDistance(to, where(*h))));
        engine::Ref<RoadDriver> self(this);
        auto arrived = [self](const foundation::ObjectArray&) {
            if (RoadDriver* d = self.get()) d->arrived_ = true;
        };
        manual->setMovePathDest(to, {}, t, kReach, nullptr, arrived, nullptr, 0.3f, -1);
        return;
    }
    if (reached_ == Step::Walk) {
        if (!arrived_ || t == nullptr) return;
        reach(Step::Arrived, fmt::format("the hero reached the monster (within {:.0f})", kReach));
    }
    if (reached_ >= Step::Arrived && reached_ < Step::Death) {
        // The last hit and the death arrive together, in either order: the lethal hit is
        // told with the death when its record has not come.
        // The floating numbers come a moment after the hit.
        seeNumbers();
        if (t == nullptr || t->isDead || (t->actorVo && t->actorVo->hp <= 0 && hits_ > 0)) {
            // A death that came with the hits takes the monster's display before their
            // numbers fly (they fly a moment after a hit).
            if (reached_ < Step::Damage) {
                if (hits_ == 0) return;
                reach(Step::Damage,
                      "the monster died with the hits that came together, before their damage "
                      "numbers could fly");
            }
            if (targetHp_ > 0) {
                const std::string line = fmt::format(
                    "hit {}: {} damage, the last of its hit points", ++hits_, targetHp_);
                trace_.push_back(line);
                say(line);
                targetHp_ = 0;
            }
            reach(Step::Death, "the monster " + targetName_ + " died");
            return;
        }
        if (castWait_ > 0) {
            --castWait_;
            return;
        }
        // As a player would: the monster tapped (locked), then the attack button pressed.
        control::ControlPanel* panel = control::ControlPanel::instance();
        engine::Object* attack =
            panel ? panel->object().findChild("anchor_br/offset/skill/skiiBtnPanel/Button_Attack")
                  : nullptr;
        auto* ctrl = dynamic_cast<control::ActorCtrl*>(h->ActCtrl);
        if (attack == nullptr || ctrl == nullptr) return;
        ++casts_;
        if (casts_ == 1)
            reach(Step::Cast,
                  "the hero casts its first skill at the monster from the battle panel's attack "
                  "button; the server answers");
        ctrl->setLockTarget(t);
        ui::ToolkitEventListener::GetN(*attack).onPressing.fire(attack, false);
        castWait_ = kRetryFrames;
        return;
    }
    if (reached_ == Step::Death) {
        scene::SceneObject* loot = anyLoot();
        if (loot == nullptr || !loot->data) return;
        lootId_ = loot->data->longId;
        lootName_ = loot->data->name;
        reach(Step::LootDrop, "a loot dropped: " + lootName_);
        return;
    }
    if (reached_ == Step::LootDrop) {
        if (lootLive(lootId_)) return;
        reach(Step::PickUp, "the loot " + lootName_ + " was picked up and left the ground");
        // A few frames more for the last messages, then the end.
        quitIn_ = 10;
    }
}
