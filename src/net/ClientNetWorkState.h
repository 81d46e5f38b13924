#pragma once

#include <cstdint>

namespace net {

// The state of the game-server connection.
struct ClientNetWorkState {
    static constexpr int32_t NOT_CONNECT = 0;  // no socket: at first and after every release
    static constexpr int32_t CONNECTING = 1;   // a connect was begun (a failed one stays here)
    static constexpr int32_t NORMAL = 2;       // connected: frames may be sent
    static constexpr int32_t ON_CONNECTED_FAILED = 3;  // reported like 4; never set here
    static constexpr int32_t ON_DISCONNECTED = 4;      // the connection was lost

    int32_t value = NOT_CONNECT;
};

enum class EClientNetWorkServerType : int32_t {
    INFO = 0,  // no receive thread
    LOGIN = 1,
    GAME = 2,
};

}  // namespace net
