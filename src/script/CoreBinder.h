#pragma once

struct lua_State;

namespace script {

// The scripts' calls of the foundation, the data layer and the script facade:
//   MonoData2      Get(go) (nil: none), Add(go) (the one there, or a new one); intData,
//                  floatData, stringData, booleanData
//   DebugToScreen  Init, Log({condition =, stackTrace =, type =}), ShowText, getGameInfo,
//                  setUpdateGameInfo, startRecord, finishRecord; the overlay's updateInterval,
//                  _fpsNum, _fpsAvg and showDebugBtn (nil, and nothing written, without one)
//   GameInfo       the figures getGameInfo hands out, a copy whose fields the scripts write
//   CTplView       GetTpl(id): the view table's row as a TplView record (nil: no row)
//   GameSetting    applyGameSetting(force), setCameraMode, setAutoSettingConfig,
//                  setAutoGraphicSettingState, SetHideOtherNamePadFlag
//   CSHelper       the drama displays: dramaShowBG, dramaShowTalk, dramaShowBossPose,
//                  dramaShowBossDes, dramaShowBlackTran, ShowMarryAnimFinishView
//   TouchCheck     Get(go); SetClickCallBack(function), touchMode
//   Actor          ShowRange(instId, range): the range circle of the actor of that instance
//                  id in the area of interest (nothing for another)
class CoreBinder {
public:
    static void Bind(lua_State* L);
};

}  // namespace script
