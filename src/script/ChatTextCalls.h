#pragma once

struct lua_State;

namespace script {

// LuaHelper's chat text family as the scripts call it: SL, the PL_ helpers, ReadHeadPic,
// FaceNameList and SetlblExText. Labels and sprites are the engine objects that carry them (an
// object without one, or nil, does nothing); lists of labels, sprites and texts are tables.
// PL_AddStrToLabel appends the line labels it makes to the scripts' table of labels.
class ChatTextCalls {
public:
    static void Bind(lua_State* L);
};

}  // namespace script
