LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Login/UI/LoginView")

LoginView = LoginView or {}
function LoginView.ConfigUI(view) end
function LoginView.AddListener() end
function LoginView.AfterOpenView(data) end
function LoginView.UpdataViewData(data) end
function LoginView.BeforeCloseView() end
function LoginView.OnDestory() end
function LoginView.OnVisible(visible) end
function LoginView.Update() end
