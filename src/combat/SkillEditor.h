#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "foundation/EditorRunTime.h"

namespace actor {
class AbstractActor;
class Actor;
}  // namespace actor

namespace combat {

// The skill preview scene's behaviour: it brings the game's services up without a server
// (every skill plays at once, nothing is sent), fits the interface to the screen, preloads
// it, shows the log on the screen, makes a test hero and test monsters, and lets keys and the
// authoring tools play attacks, skills and sequences of skills.
//
// A scene may give it `demoKeys`, key names ("1".."4", "F", "X", "C", "P") separated by
// spaces; once the services are up it makes a hero of `demoProfession` holding the skills
// `demoSkills` (skill ids separated by spaces, each in its table slot) and one monster, and
// presses those keys one after another, one every `demoKeyInterval` seconds, so that a
// headless run shows the skills playing.
class SkillEditor : public foundation::EditorRunTime {
public:
    static SkillEditor* _instance();

    engine::Routine initGame() override;
    // A test hero of the profession at the origin, in place of the previous one.
    actor::Actor* initHero(int32_t profession);
    // A test monster of template monsterRes at the hero (or the origin).
    actor::Actor* addMonster();
    // Plays the ids one after another on the caster, aimed at the target's position.
    static void playSkillQueue(std::vector<int32_t> ids, actor::Actor* caster,
                               actor::AbstractActor* target);
    void changeCamera(actor::AbstractActor* target);
    void fixCamera(glm::vec3 position, float angle, float horAngle, float distance);
    void loadScene(int32_t id);
    // Shows one engine log entry in the on-screen debug log.
    static void OnLogCallBack(const std::string& condition, const std::string& stackTrace,
                              engine::LogType type);

    actor::Actor* hero() const { return _hero.get(); }

    int32_t _monsterId = 1000;
    int32_t sex = 2;
    int32_t cloth = 0;
    int32_t monsterRes = 1003;
    int32_t changeId = 0;
    // The demonstration's hero profession, keys and the seconds between two keys.
    int32_t demoProfession = 10;
    std::string demoKeys;
    std::string demoSkills;
    float demoKeyInterval = 1.0f;
    std::vector<int32_t> _list;

protected:
    void onCreated() override;
    void onUpdate() override;
    void onDestroyed() override;

private:
    engine::Routine pressDemoKeys();
    void checkKeys();

    engine::Ref<actor::Actor> _hero;
    engine::Ref<actor::Actor> _actor;
    engine::Ref<actor::AbstractActor> _target;
    int logHook_ = -1;
};

}  // namespace combat
