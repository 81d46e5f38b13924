/*
 * Keeps red-point states by node id and delivers them to the enabled badges, and keeps a separate
 * id-to-node registry for navigation. setRedPoint and newly enabled badges only queue an id;
 * onUpdate later reads the state and triggers the matching badges. Badges and nodes sit in the
 * shared Registries, so the static functions reach them without creating a manager.
 */
#include "ui/QVGuideManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "foundation/Global.h"
#include "ui/QVGuideComponent.h"
#include "ui/QVNavNodeControl.h"

namespace ui {

namespace {

// The references can go null while their entries stay, so readers test each one before use.
struct Registries {
    engine::Ref<QVGuideManager> instance;
    std::vector<engine::Ref<QVGuideComponent>> badges;
    std::map<std::string, engine::Ref<QVNavNodeControl>> nodes;
};

Registries& registries() {
    return engine::perRun<Registries>();
}

}  // namespace

QVGuideManager& QVGuideManager::Instance() {
    Registries& r = registries();
    if (QVGuideManager* live = r.instance.get()) return *live;
    QVGuideManager& made = foundation::Global::monoObject().addBehaviour<QVGuideManager>();
    r.instance = &made;
    return made;
}

QVGuideManager* QVGuideManager::existing() {
    return registries().instance.get();
}

void QVGuideManager::onDestroyed() {
    Registries& r = registries();
    // Cleared only while it still names this manager, so a late destruction cannot drop a
    // successor.
    if (r.instance.get() == this) r.instance.reset();
}

// Only the latest state is kept: show then hide before the next push leaves one queue entry,
// delivered as hide.
void QVGuideManager::setRedPoint(const std::string& nodeId, bool show) {
    GuideState& state = guideComponentStateDict[nodeId];
    state.nodeId = nodeId;
    state.showReadPoint = show;
    queue(nodeId);
}

// An id already waiting keeps its place in the queue.
void QVGuideManager::queue(const std::string& nodeId) {
    if (std::find(redPointUpdateList.begin(), redPointUpdateList.end(), nodeId) ==
        redPointUpdateList.end())
        redPointUpdateList.push_back(nodeId);
}

const GuideState* QVGuideManager::getState(const std::string& nodeId) const {
    const auto it = guideComponentStateDict.find(nodeId);
    return it == guideComponentStateDict.end() ? nullptr : &it->second;
}

void QVGuideManager::onUpdate() {
    // Ids without a state use up a turn too: with five queued, three leave the queue this frame
    // and two wait for the next.
    for (std::size_t n = 0; n < MAX_UPDATE && !redPointUpdateList.empty(); ++n) {
        const std::string id = std::move(redPointUpdateList.front());
        redPointUpdateList.pop_front();
        const GuideState* state = getState(id);
        if (state == nullptr) continue;
        const bool show = state->showReadPoint;
        // Iterates a copy, because a trigger can switch objects on or off, and badges enabled or
        // disabled that way edit the registered list.
        const std::vector<engine::Ref<QVGuideComponent>> badges = activeGuideComponentList();
        for (const auto& b : badges)
            if (QVGuideComponent* badge = b.get(); badge != nullptr && badge->nodeId == id)
                badge->onRedPointTrigger(show);
    }
}

std::vector<engine::Ref<QVGuideComponent>>& QVGuideManager::activeGuideComponentList() {
    return registries().badges;
}

QVGuideComponent* QVGuideManager::getGuideComponent(const std::string& nodeId) {
    for (const auto& b : activeGuideComponentList())
        if (QVGuideComponent* badge = b.get(); badge != nullptr && badge->nodeId == nodeId)
            return badge;
    return nullptr;
}

void QVGuideManager::addGuide(QVGuideComponent* badge) {
    if (badge == nullptr) return;
    auto& list = activeGuideComponentList();
    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == badge; }))
        list.emplace_back(badge);
}

void QVGuideManager::removeGuide(QVGuideComponent* badge) {
    auto& list = activeGuideComponentList();
    // Also sweeps out entries whose badge is gone. Removing an unlisted badge changes nothing, so
    // onDisabled and onDestroyed may both call this.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& r) { return !r || r.get() == badge; }),
               list.end());
}

void QVGuideManager::onNodeIdUpdate(QVGuideComponent* badge) {
    QVGuideManager* manager = existing();
    if (badge == nullptr || manager == nullptr || !manager->enabled() ||
        !manager->object().activeInHierarchy())
        return;
    const GuideState* state = manager->getState(badge->nodeId);
    // An id with no recorded state counts as hidden, so a badge moved to an unknown id drops the
    // state of its old one.
    const bool show =
        getGuideComponent(badge->nodeId) != nullptr && state != nullptr && state->showReadPoint;
    badge->onRedPointTrigger(show);
}

std::map<std::string, engine::Ref<QVNavNodeControl>>& QVGuideManager::navNodeControlDict() {
    return registries().nodes;
}

void QVGuideManager::addNavNode(QVNavNodeControl* node) {
    if (node == nullptr || node->nodeId.empty()) return;
    auto& nodes = navNodeControlDict();
    const auto it = nodes.find(node->nodeId);
    // A live holder keeps the id and the newcomer is only logged; an entry whose node is gone is
    // overwritten.
    if (it != nodes.end() && it->second) {
        engine::ScriptLog::error("重复的QVNavNodeControl Id:{}", node->nodeId);
        return;
    }
    nodes[node->nodeId] = node;
}

void QVGuideManager::removeNavNode(QVNavNodeControl* node) {
    if (node == nullptr || node->nodeId.empty()) return;
    navNodeControlDict().erase(node->nodeId);
}

QVNavNodeControl* QVGuideManager::getNavNodeControl(const std::string& nodeId) {
    auto& nodes = navNodeControlDict();
    const auto it = nodes.find(nodeId);
    return it == nodes.end() ? nullptr : it->second.get();
}

// Moves a node to another id. The old entry must be found before nodeId changes, since that field
// is its key. An empty new id leaves the node unregistered, and an id held by another live node
// stays with that node, here without a log entry.
void QVGuideManager::updateNavNodeControlId(QVNavNodeControl* node, const std::string& newId) {
    if (node == nullptr) return;
    auto& nodes = navNodeControlDict();
    // Only the node's own registration goes; a duplicate never held the id.
    if (const auto old = nodes.find(node->nodeId); old != nodes.end() && old->second.get() == node)
        nodes.erase(old);
    node->nodeId = newId;
    if (newId.empty()) return;
    const auto it = nodes.find(newId);
    if (it == nodes.end() || !it->second) nodes[newId] = node;
}

}  // namespace ui
