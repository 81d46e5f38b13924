#include "boot/BootKinds.h"

#include "boot/CS_NoticeView.h"
#include "boot/ServerView.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"

namespace {

template <class T>
void addPlain(engine::ComponentRegistry& kinds, const char* type) {
    if (kinds.contains(type)) return;
    kinds.add<T>(
        type,
        [](engine::Object& o, const engine::ComponentFields&) -> T& { return o.addBehaviour<T>(); },
        [](const T&, engine::FieldWriter&) {});
}

}  // namespace

void registerBootKinds(engine::ComponentRegistry& kinds) {
    addPlain<ServerView>(kinds, "ServerView");
    addPlain<CS_NoticeView>(kinds, "CS_NoticeView");
    addPlain<NoticeMsgItem>(kinds, "NoticeMsgItem");
}
