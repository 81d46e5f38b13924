#pragma once

#include <string>

#include "engine/PerRun.h"
#include "foundation/QVConcreteComponent.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEvent.h"
#include "net/QVGameContext.h"

// The component of the game context that carries the login conversation with the game
// server. Start-up adds it to the context by its class name; it lives as long as the
// context. Its state is the process's (one per run).
//
// So far it holds the flags of the SDK login and the login scene's hook that opens the login
// view; the login message, the result message and the my-servers query come with the login
// controller's own work. The flags are inline: the script call surface (below boot) sets them.
class LoginController : public foundation::QVConcreteComponent<net::QVGameContext> {
public:
    struct Statics {
        bool firstIn = true;         // the my-servers reply has not been taken yet
        bool sdkInitFinish = false;  // the SDK reported its initialisation
        bool isSdkLogout = false;    // the SDK reported a logout; the login view clears it
        std::string userName;
        std::string password;
        bool isChangeing = false;
    };
    static Statics& statics() { return engine::perRun<Statics>(); }
    static bool& sdkInitFinish() { return statics().sdkInitFinish; }
    static bool& isSdkLogout() { return statics().isSdkLogout; }

    // The game event of the login scene about to be entered (scene type 1).
    static constexpr const char* kPreEnterEvent = "Scene_Pre_Enter_1";

    void ready() override;
    void destroy() override;

    // Add and take back PreEnter as the listener of kPreEnterEvent.
    static void AddListener();
    static void RemoveListener();
    // Starts the login view's creation routine on the frame clock.
    static void PreEnter(foundation::QVSimulationObject* sender,
                         const foundation::QVEventPack<foundation::QVGameEvent>& pack);
};
