#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/UIRenderQueue.h"

namespace ui {

class QVGuideComponent;
class QVNavNodeControl;

// The guide's anchors in the widget hierarchy: the red-point states by node id, pushed to the
// enabled badges of each id at most three ids a frame, and the registry of navigation nodes by
// id. It lives on the shared persistent object; the badge list and the node registry outlive
// it, its states and push queue do not.
class QVGuideManager : public engine::Cloneable<QVGuideManager> {
public:
    static constexpr std::size_t MAX_UPDATE = 3;

    std::map<std::string, GuideState> guideComponentStateDict;
    std::deque<std::string> redPointUpdateList;

    // The manager, made on first use.
    static QVGuideManager& Instance();
    // The manager when it exists.
    static QVGuideManager* existing();

    // Records the id's state and queues the id (once) for pushing.
    void setRedPoint(const std::string& nodeId, bool show);
    const GuideState* getState(const std::string& nodeId) const;
    void queue(const std::string& nodeId);

    static std::vector<engine::Ref<QVGuideComponent>>& activeGuideComponentList();
    static QVGuideComponent* getGuideComponent(const std::string& nodeId);
    static void addGuide(QVGuideComponent* badge);
    static void removeGuide(QVGuideComponent* badge);
    // Applies the id's current state to the badge at once.
    static void onNodeIdUpdate(QVGuideComponent* badge);

    static std::map<std::string, engine::Ref<QVNavNodeControl>>& navNodeControlDict();
    static void addNavNode(QVNavNodeControl* node);
    static void removeNavNode(QVNavNodeControl* node);
    static QVNavNodeControl* getNavNodeControl(const std::string& nodeId);
    static void updateNavNodeControlId(QVNavNodeControl* node, const std::string& newId);

protected:
    void onUpdate() override;
    void onDestroyed() override;
};

}  // namespace ui
