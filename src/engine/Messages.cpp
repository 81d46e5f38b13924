/*
 * Delivers a message by method name in two steps: the receivers are first gathered into a list,
 * then called in that order. The three entry points differ only in how they gather: one object,
 * the chain of parents, or the subtree. All of them share one delivery step, which counts the
 * answers and logs when a required answer is missing.
 */
#include "engine/Messages.h"

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
namespace {

// The raw pointer comes from a cast of the same behaviour and cannot tell when that is gone, so it
// may be used only after the Ref has been tested.
struct Receiver {
    Ref<Behaviour> behaviour;
    MessageReceiver* receiver;
};

void collect(const Object& object, std::vector<Receiver>& out) {
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.behaviourCount(); ++i) {
        Behaviour* b = object.behaviour(i);
        if (b == nullptr || !b->alive()) continue;
        if (auto* r = dynamic_cast<MessageReceiver*>(b)) out.push_back(Receiver{Ref(b), r});
    }
}

void collectTree(const Object& object, std::vector<Receiver>& out) {
    // Returning here leaves out the whole subtree, where the same test in collect leaves out one
    // object.
    if (!object.activeInHierarchy()) return;
    collect(object, out);
    for (const Object* child : object.children()) collectTree(*child, out);
}

int deliver(const Object& object, const std::vector<Receiver>& receivers, std::string_view method,
            const MessageValue& value, SendMessageOptions options) {
    int answered = 0;
    for (const Receiver& r : receivers) {
        if (!r.behaviour) continue;
        if (r.receiver->receiveMessage(method, value)) ++answered;
    }
    if (answered == 0 && options == SendMessageOptions::RequireReceiver) {
        Log::error("SendMessage {} to {} has no receiver", method, object.name());
    }
    return answered;
}

}  // namespace

int Messages::send(Object& object, std::string_view method, const MessageValue& value,
                   SendMessageOptions options) {
    std::vector<Receiver> receivers;
    collect(object, receivers);
    return deliver(object, receivers, method, value, options);
}

int Messages::sendUpwards(Object& object, std::string_view method, const MessageValue& value,
                          SendMessageOptions options) {
    std::vector<Receiver> receivers;
    // An inactive object adds nothing, but the walk goes on, so its active ancestors still receive
    // the message.
    for (Object* o = &object; o != nullptr; o = o->parent()) collect(*o, receivers);
    return deliver(object, receivers, method, value, options);
}

int Messages::broadcast(Object& object, std::string_view method, const MessageValue& value,
                        SendMessageOptions options) {
    std::vector<Receiver> receivers;
    collectTree(object, receivers);
    return deliver(object, receivers, method, value, options);
}

}  // namespace engine
