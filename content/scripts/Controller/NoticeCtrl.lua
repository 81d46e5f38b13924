LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Controller/NoticeCtrl")

NoticeCtrl = NoticeCtrl or {}
NoticeCtrl.messages = {}
function NoticeCtrl.Msg(text) table.insert(NoticeCtrl.messages, text) end
function NoticeCtrl.ShowTips(lt, go, state) NoticeCtrl.lastTips = { lt, go, state } end
