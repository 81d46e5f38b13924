LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Controller/SceneManager")

SceneManager = SceneManager or {}
function SceneManager.GetNPCList(sceneId) return {} end
function SceneManager.GetDoorList(sceneId) return {} end
function SceneManager.GetDramaTriggerList(sceneId) return {} end
function SceneManager.GetTransferList(sceneId) return {} end
function SceneManager.GetAreas(sceneId) return {} end
function SceneManager.GetCollectionPointList(sceneId) return {} end
function SceneManager.GetBirthPoint(sceneId) return nil end
function SceneManager.enterArea(a, b) SceneManager.area = { a, b } end
function SceneManager.exitArea(a, b) SceneManager.area = nil end
function SceneManager.SeekNearMoster(a, b, flag) return nil end
