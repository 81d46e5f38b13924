// The login service's answer to an authentication request, as the server controller takes
// it. The first byte chooses the state (odd: "error"), the rest is the body. Any body is
// taken without fault: an answer that is no JSON object (or an error) counts one failed
// request and changes no identity; an object's seven texts become the identity as they
// stand, and the answer is kept whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "WebAnswer.h"
#include "boot/LoginController.h"
#include "boot/ServerController.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/Global.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_web::Answer answer;
    if (!fuzz_web::answerOf(bytes, size, answer)) return 0;
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    ServerController& controller = ServerController::Instance();
    const int failuresBefore = controller.authFailures();
    // A reply of an earlier round is dropped whatever it holds.
    controller.onAuthReply(controller.authRound() + 1, answer.state, answer.body);
    if (controller.authFailures() != failuresBefore) abort();

    controller.onAuthReply(controller.authRound(), answer.state, answer.body);
    const bool object = nlohmann::json::parse(answer.body, nullptr, false).is_object();
    const LoginController::AuthData& auth = LoginController::authData();
    if (answer.state == "error" || !object) {
        if (controller.authFailures() != failuresBefore + 1) abort();
        if (!auth.identityId.empty() || !auth.sign.empty()) abort();
        return 0;
    }
    const AuthJsonData parsed = ServerController::parseJson(answer.body);
    if (auth.identityId != parsed.identityId || auth.identityName != parsed.identityName ||
        auth.sign != parsed.sign || auth.userName != parsed.userName)
        abort();
    if (foundation::Global::Instance().authDataJsonStr != answer.body) abort();
    return 0;
}
