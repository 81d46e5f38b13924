LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/SkillView")

SkillView = SkillView or {}
function SkillView.ConfigUI(view) end
function SkillView.AddListener(view) end
function SkillView.AfterOpenView(view) end
function SkillView.UpdataViewData(view, data) end
function SkillView.BeforeCloseView(view) end
function SkillView.OnDestory(view) end
function SkillView.OnVisible(view, visible) end
function SkillView.Update(view) end
