#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/Ref.h"

namespace engine {

class Object;

// The one value a message by method name carries: nothing, a flag, a number, a text or an
// engine object.
using MessageValue = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// Whether a message that reaches no receiver is an error (logged) or simply dropped.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// A behaviour that answers messages by method name derives from this as well: it returns
// true when it has a method of that name (and has run it), false otherwise.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual bool receiveMessage(std::string_view method, const MessageValue& value) = 0;
};

// Messages by method name. A message goes to the behaviours of an object active in the
// hierarchy that implement MessageReceiver and answer to the method, in attach order; a
// disabled behaviour still receives it. Each returns the number of behaviours that answered.
// With RequireReceiver, a message no behaviour answered is logged as an error.
//
// The receivers are listed before the first is called, so a receiver that destroys or adds
// objects changes who gets this message only by making listed receivers absent (they are
// skipped).
class Messages {
public:
    // To the object's own behaviours.
    static int send(Object& object, std::string_view method, const MessageValue& value = {},
                    SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // To the object's behaviours, then those of each ancestor up to the root.
    static int sendUpwards(Object& object, std::string_view method, const MessageValue& value = {},
                           SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // To the object's behaviours, then those of every descendant, depth first in child
    // order; inactive descendants are skipped with their subtrees.
    static int broadcast(Object& object, std::string_view method, const MessageValue& value = {},
                         SendMessageOptions options = SendMessageOptions::RequireReceiver);
};

}  // namespace engine
