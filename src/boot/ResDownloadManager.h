#pragma once

#include <functional>
#include <string>

#include "boot/VersionManager.h"
#include "engine/HandlerList.h"
#include "engine/PerRun.h"
#include "engine/Routine.h"

// The resource update before play, run when the login state machine enters "Patch": it
// fetches the server's file list, decides between an application update, a download and
// nothing, downloads the files that must be present before play one by one (each checked
// against the list's digest and size and stored whole), stores the new list as the cache's,
// and then initialises the game and hands over to the server selection ("ServerStart").
// Every failure on the way ends in a dialogue that retries or quits. One per run.
class ResDownloadManager {
public:
    static ResDownloadManager& Instance();

    // Called when the update is done and the game may be entered.
    static engine::HandlerList<void()>& EnterGameDelegate() {
        return engine::perRun<Slots>().enterGame;
    }
    // Called with the name of each step of the game's initialisation just before it runs.
    static std::function<void(const std::string&)>& InitGameTrace() {
        return engine::perRun<Slots>().initGameTrace;
    }

    // Registers the (empty) handler of "ChooseServer_OnLeave" once more.
    void Init();
    // Starts CheckVersion on the frame clock.
    static void StartCheckVersion();
    // The delegate, then InitGame.
    void EnterGame();
    // Hands the server list text to the scripts' GameManager.SetServerList.
    void GetServerList();
    // Fires "ServerStart".
    void Send_GE_RequestAuth();

    engine::Routine CheckVersion();
    engine::Routine DownloadResPackage();
    engine::Routine InitGame();

    // The server list as text, written as the cache list once every file is stored.
    std::string _serverFilesStr;
    std::string iosNoticeStr;
    bool hasloadData = false;
    DownloadCommon downloadComObj;
    // Retries left for the file list request; every successful request restores 3.
    int reRryTime = 3;

private:
    struct Slots {
        engine::HandlerList<void()> enterGame;
        std::function<void(const std::string&)> initGameTrace;
    };
    // The dialogue after a failed list request: a retry while retries are left, else only
    // quitting.
    void showNetworkFailure();
    // The final network dialogue: OK quits.
    void showEndMsgBox();
    // A failed download or check: OK checks again from the start, Cancel quits.
    void showDownloadFailure();
    void trace(const std::string& step);
};
