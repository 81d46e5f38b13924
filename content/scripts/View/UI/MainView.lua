LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/MainView")

MainView = MainView or {}
function MainView.ConfigUI(view) end
function MainView.AddListener(view) end
function MainView.AfterOpenView(view) end
function MainView.UpdataViewData(view, data) end
function MainView.BeforeCloseView(view) end
function MainView.OnDestory(view) end
function MainView.OnVisible(view, visible) end
function MainView.Update(view) end
