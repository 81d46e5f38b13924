#pragma once

#include <cstdint>
#include <string>

namespace varnothsdk {

// The records the publisher SDK's operations take and its results carry. A text the SDK
// leaves out is empty text here (it goes to the SDK as empty text either way).

// One purchase.
struct OrderInfo {
    std::string goodsID;
    std::string goodsName;
    std::string goodsDesc;
    std::string quantifier;
    std::string cpOrderID;
    std::string callbackUrl;
    std::string extrasParams;
    double price = 0.0;
    double amount = 0.0;
    std::int32_t count = 0;
    std::string chargeId;
};

// The player's character as the SDK's role reports and payments name it.
struct GameRoleInfo {
    std::string serverName;
    std::string serverID;
    std::string gameRoleName;
    std::string gameRoleID;
    std::string gameRoleBalance;
    std::string vipLevel;
    std::string gameRoleLevel;
    std::string partyName;
    std::string roleCreateTime;
    std::string gameRoleGender;
    std::string gameRolePower;
    std::string partyId;
    std::string professionId;
    std::string profession;
    std::string partyRoleId;
    std::string partyRoleName;
    std::string friendlist;
};

struct ErrorMsg {
    std::string errMsg;
};

// The account of an SDK login.
struct UserInfo : ErrorMsg {
    std::string uid;
    std::string userName;
    std::string token;
    std::string authData;
};

struct PayResult {
    std::string orderId;
    std::string cpOrderId;
    std::string extraParam;
};

// The SDK's extra functions.
enum class FuncType : std::int32_t {
    QUICK_SDK_FUNC_TYPE_UNDEFINED = 0,
    QUICK_SDK_FUNC_TYPE_ENTER_BBS = 101,
    QUICK_SDK_FUNC_TYPE_ENTER_USER_CENTER = 102,
    QUICK_SDK_FUNC_TYPE_SHOW_TOOLBAR = 103,
    QUICK_SDK_FUNC_TYPE_HIDE_TOOLBAR = 104,
    QUICK_SDK_FUNC_TYPE_REAL_NAME_REGISTER = 105,
    QUICK_SDK_FUNC_TYPE_ANTI_ADDICTION_QUERY = 106,
    QUICK_SDK_FUNC_TYPE_PAUSED_GAME = 107,
    QUICK_SDK_FUNC_TYPE_ENTER_CUSTOMER_CENTER = 108,
    FACEBOOKSHARE = 109,
};

// The result codes the SDK listener hands to its callback (11 is never sent as a code: the
// share result has a callback of its own).
enum class EventType : std::int32_t {
    initSuccess = 1,
    initFailed = 2,
    loginSuccess = 3,
    switchAccountSuccess = 4,
    loginFailed = 5,
    logoutSuccess = 6,
    paySuccess = 7,
    payFailed = 8,
    payCancel = 9,
    exitSuccess = 10,
    facebookShareSuccess = 11,
};

}  // namespace varnothsdk
