#pragma once

struct lua_State;

namespace script {

// The game's own widgets the scripts drive, one declaration each. Component classes have
// Get(object) on their class table: the component of that class on the engine object, or nil.
// Members holding a toolkit component (a label, a sprite, a widget, a tween) read as that
// component's engine object and are set from an object; enumerations are their numbers;
// lists are tables.
//   ItemCell      New(parent), SetParent, Destroy, the display operations (SetLuaData,
//                 SetData, SetIcon, SetColorBg, SetNumber, SetFragment, SetEffectView, SetStar,
//                 SetUp, SetSelect, IsSelect, SetMask, SetEBD, SetNormalBG, SetSuit, SetLevel,
//                 SetDarkVisible, SetExpired, SetTransferMark, ShowBD, SetLock and the empty
//                 ones); the parts, DataLuaTable, OnClickGo, isShowTips, EDBType, pathStr,
//                 gameObject, parentGo, normalBG; statics ToTimeFormatHHMMSS, PrintPath,
//                 ShowICNow, wkList
//   ItemCellEx    the same display operations with SetNumberColor, setRequireNumber,
//                 SetBindIconActive, CleanBG, SetCD; OnClickLockGo, LockTimeInt,
//                 requireNumber, state
//   ButtonEx      SetButtonCD, ResetDefaultColor, ResetWhiteColor, CacheDefaultColor,
//                 SetBtnName, SetState, UpdateColor, SetBtnExEnble (object, flag); isEnabled,
//                 state, tweenTarget, CanUse, isUseColorState, isUseSizeState, isDragOverPress,
//                 label, SizeStateType, SoundId, ButtonCD
//   UIRichText    SetContent, Append, UpdateContent ([text]), RemoveAll, Reset, UpdateBg;
//                 labelTemplate, bg, spriteTemplate, constrainWidth, startWidth
//   FaceUse       us, SpriteCount, Space; SpriteNameList (the face atlas's names, read only)
//   QVLinkTextLabel  SetClickCallBack
//   QVGuideManager  Instance; setRedPoint, getState (a table {nodeId, showReadPoint} or
//                 nil); statics getGuideComponent, addGuide, removeGuide, onNodeIdUpdate,
//                 addNavNode, removeNavNode, getNavNodeControl, updateNavNodeControlId
//   QVGuideComponent  NodeId, RedPointState, onRedPointTrigger; nodeId (read only), jobType,
//                 SpritePosition, RelativeWidget, TargetGo
//   QVNavNodeControl  AddOnClickEvent, RemoveOnClickEvent, TriggerNav; NodeId,
//                 SendCreateGameEvent, targetWidget
//   UIEffectMgr   instance, mTranRoot; GetEffectById, GetEffectById_clipping, checkPanelClip,
//                 MoveEffect (as statics and as methods of the instance)
//   UIGridEx      Reposition, repositionNow (write only), GetChildList, GetChild, GetIndex,
//                 AddChild ([sort]), RemoveChild, ConstrainWithinPanel; the layout fields,
//                 onReposition (a function); statics SortByName, SortHorizontal, SortVertical
//   UICountdown   StartCountdown, StopCountdown, Pause, Resume, UpdateTime,
//                 setTimeoutHandler; Running, time, delay, targetLabel, startAuto,
//                 onEnableCheck, formatText, isDateFormat, additionsFormat, timeLimit,
//                 additionsFormatLimit
//   UIBarrage     InsertString, StartLabelBarrageLabel, Excute, OnMoveFinish; speed, scale,
//                 MaxLabelNum, IsDebug, BarrageInterval, barrageLabelObj, height, lineList
//                 (read only, {index, height, canSet} each)
//   UIBarrageCell  StatBarrage (text, speed, font size, lane y, function), DestoryLabel
//   QVSprFillControl  StartFill, StopFill, SetCaculateInvertFill, SetFinishFunc; StartValue,
//                 EndValue, LabStartValue, LabEndValue, TotalVal, LabTotalVal, m_sprite,
//                 m_FlowObject, m_valueLabel, lerpVal
//   UIStepProgressBar  SetValue, SetStep, ResetStepNumber; stepNumber, activeStateGo,
//                 unActiveStateGo
//   LuckyDraw     StartDraw, SetIndexChangeCallBack, SetFinishCallBack, CleanCallBack; count,
//                 rollCount, tween
//   ItemFlyAction  Play, setFinishCallBack; target, inTime, delayTime, distance,
//                 inActionType, outActionType, callBack
//   TitleAnim     SetLuaData, SetColorBg
class WidgetBinder {
public:
    static void Bind(lua_State* L);
};

}  // namespace script
