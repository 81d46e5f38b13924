LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Common/CSBridge")

CSBridge = CSBridge or {}
function CSBridge.richTextURL(link) CSBridge.lastLink = link end
function CSBridge.showBossSkillNotice() CSBridge.bossNotices = (CSBridge.bossNotices or 0) + 1 end
