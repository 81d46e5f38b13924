#pragma once

#include "engine/Behaviour.h"

// The floating notice host under the UI root. Its messages come with the floating notices'
// own work; so far the "Init" state only places it.
class CS_NoticeView : public engine::Cloneable<CS_NoticeView> {
public:
    static constexpr const char* kTemplatePath = "external_res/ui/prefab/Login/CS_NoticeView";
};
