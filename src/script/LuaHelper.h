#pragma once

namespace script {

// The static operations the scripts call by name (and some native code too). So far the flags
// of the login flow and the return to the login screen.
class LuaHelper {
public:
    // The login controller's flags of the SDK login.
    static void SetsdkInitFinish();
    static void SetisSdkLogout();
    // Disconnects the game client, then returns to the login screen (0) or to character
    // creation (1); the return treats both alike.
    static void reLoadLogin();
    static void reLoadCharCreate();
};

}  // namespace script
