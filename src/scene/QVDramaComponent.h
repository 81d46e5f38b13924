#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/PerRun.h"
#include "foundation/QVConcreteComponent.h"
#include "scene/SceneBase.h"

namespace actor {
class AbstractActor;
}
namespace data {
struct TplDramas;
}
namespace engine {
class Object;
}
namespace foundation {
template <class T>
class QVEventPack;
class QVActionEvent;
class QVSimulationObject;
}  // namespace foundation

namespace scene {

class IDramaDirector;

// The scene component that plays the scene's dramas: it takes play and skip requests as
// action events, counts the plays of each drama per player, and hides the world while a drama
// runs and restores it (the hero back where it stood) when it ends.
class QVDramaComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    static constexpr const char* kDramaView = "AdvDramaView";

    QVDramaComponent();
    ~QVDramaComponent() override;

    // Makes the director when there is none and listens to the play and skip requests.
    void ready() override;
    void suspend() override {}
    // Hands the scene's drama object (tagged "DramaCtrl") to the director.
    virtual void initCutscene();

    // True when the director started the drama.
    bool playDrama(const std::string& id, actor::AbstractActor* triggerActor, bool isTrigger);
    bool playDrama(int index);
    // True when the template's drama started (its play is then counted).
    bool playDramaByTpl(int32_t id, actor::AbstractActor* trigger, bool isTrigger);
    // The template may be played again by this player.
    bool PlayDramaCountCheck(const data::TplDramas& tpl) const;
    // Counts one more play of the drama template for this player.
    void SaveRecord(int32_t id);
    // The preference key of the plays of a drama template: the player's id, "_", the id.
    static std::string recordKey(int32_t id);
    void skipDrama();
    void skipDramaTalk();

    IDramaDirector* director() const { return director_.get(); }
    void setDirector(std::shared_ptr<IDramaDirector> director);
    const glm::vec3& cacheMainPos() const { return cacheMainPos_; }

    // A drama is playing (one flag for the run, whatever scene plays it).
    static bool dramaMode() { return engine::perRun<Statics>().dramaMode; }
    static void dramaMode(bool value) { engine::perRun<Statics>().dramaMode = value; }

private:
    struct Statics {
        bool dramaMode = false;
    };
    void onPlayDrama(foundation::QVSimulationObject* sender,
                     const foundation::QVEventPack<foundation::QVActionEvent>& pack);
    void onSkipDrama(foundation::QVSimulationObject* sender,
                     const foundation::QVEventPack<foundation::QVActionEvent>& pack);
    void dramaStart(engine::Object* sender, actor::AbstractActor* args);
    void dramaFinish(engine::Object* sender, actor::AbstractActor* args);
    void subscribe();

    std::shared_ptr<IDramaDirector> director_;
    glm::vec3 cacheMainPos_{0, 0, 0};
};

}  // namespace scene
