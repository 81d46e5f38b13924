LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Login/UI/LoginView")

LoginView = LoginView or {}
function LoginView.ConfigUI(view) end
function LoginView.AddListener(view) end
function LoginView.AfterOpenView(view) end
function LoginView.UpdataViewData(view, data) end
function LoginView.BeforeCloseView(view) end
function LoginView.OnDestory(view) end
function LoginView.OnVisible(view, visible) end
function LoginView.Update(view) end
