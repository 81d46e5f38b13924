#pragma once

namespace engine {
class ComponentRegistry;
}

// The component kinds of start-up that scenes and templates name: the first scene's entry,
// the login scene's picture and the review build's asset switches. A second call does
// nothing.
void registerBootComponentKinds();

// Registers start-up's screen kinds: the server selection screen "ServerView", the floating
// notice host "CS_NoticeView" and its items "NoticeMsgItem". None has fields: each finds its
// parts below its object when it is made. Kinds already registered in this run are left as
// they are.
void registerBootKinds(engine::ComponentRegistry& kinds);
