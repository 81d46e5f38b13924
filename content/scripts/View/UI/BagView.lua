LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/BagView")

BagView = BagView or {}
function BagView.ConfigUI(view) end
function BagView.AddListener(view) end
function BagView.AfterOpenView(view) end
function BagView.UpdataViewData(view, data) end
function BagView.BeforeCloseView(view) end
function BagView.OnDestory(view) end
function BagView.OnVisible(view, visible) end
function BagView.Update(view) end
