/*
 * Keeps one game context per runtime and moves events through it. Incoming events pass along a
 * chain of handlers until one accepts; outgoing ones are packed into bytes and handed to the
 * client connection. Destroying the context closes that connection.
 */
#include "net/QVGameContext.h"

#include <stdexcept>

#include "boot/IPlatform.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"
#include "net/Client.h"
#include "net/MemoryStreamEx.h"
#include "scene/LevelManager.h"

namespace net {
namespace {
struct ContextSlot {
    engine::Ref<QVGameContext> instance;
};
}  // namespace

QVGameContext::QVGameContext()
    : actorManager_(actor::AbstractActorManager::create()),
      gamePresenter_(std::make_unique<foundation::QVGamePresenter>()) {}

QVGameContext::~QVGameContext() = default;

QVGameContext* QVGameContext::Instance() {
    ContextSlot& slot = engine::Runtime::current().singleton<ContextSlot>();
    // The reference yields null before the first call and after the object is destroyed, and both
    // cases fall through to attaching a new context.
    if (QVGameContext* live = slot.instance.get()) return live;
    QVGameContext& made = foundation::Global::monoObject().addBehaviour<QVGameContext>();
    slot.instance = &made;
    return &made;
}

std::shared_ptr<IPlatform> QVGameContext::Platform() {
    return PlatformSlot::current().platform;
}

void QVGameContext::Platform(std::shared_ptr<IPlatform> platform) {
    PlatformSlot::current().platform = std::move(platform);
}

void QVGameContext::lookupActionEvent(foundation::QVActionEvent& event) {
    if (foundation::QVSimulationObject* hero = actorManager_->getHero()) {
        // A missing hero and a hero that declines both let the event go on to the scene.
        if (hero->RequestAction(event)) return;
    }
    if (scene::LevelManager::Instance().curScene().RequestAction(event)) return;
    RequestAction(event);
}

void QVGameContext::C2G(foundation::QVActionEvent* message) {
    if (message == nullptr) return;
    MemoryStreamEx stream;
    try {
        // Packing finishes before anything is sent, so a throw here leaves no partial message on
        // the connection.
        message->packToBuffer(stream);
    } catch (const std::length_error&) {
        return;  // logged by the writer; a body with a wrong count is never sent
    }
    Client::Instance().SendBinMessage(message->Id(), stream.bytes());
}

void QVGameContext::onDestroyed() {
    QVSimulationObject::onDestroyed();
    // Skipped when no runtime is current any more, as can happen during shutdown.
    if (engine::Runtime::tryCurrent() != nullptr) Client::Instance().Close();
}

}  // namespace net
