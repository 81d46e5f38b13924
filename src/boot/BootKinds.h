#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers start-up's template kinds: the server selection screen "ServerView", the floating
// notice host "CS_NoticeView" and its items "NoticeMsgItem". None has fields: each finds its
// parts below its object when it is made. Kinds already registered in this run are left as
// they are.
void registerBootKinds(engine::ComponentRegistry& kinds);
