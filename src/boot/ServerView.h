#pragma once

#include "engine/Behaviour.h"

// The server selection view of the "ChooseServer" state, on the copy of its template under
// the UI root. Its lists, gates and start button come with the server selection's own work;
// so far the state only places it and destroys it when left.
class ServerView : public engine::Cloneable<ServerView> {
public:
    static constexpr const char* kTemplatePath = "external_res/ui/prefab/Server/Server";
};
