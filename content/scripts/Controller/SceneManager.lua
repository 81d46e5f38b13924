LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Controller/SceneManager")

SceneManager = SceneManager or {}

-- What stands in each map besides its actors, by scene id. Ground positions: "pos_x" and
-- "pos_y" are the map's x and z.
SceneManager.Objects = {
    [1001] = {
        gates = { { id = 1, pos_x = 120, pos_y = 120 } },
        areas = {
            { type = 2, param1 = 1, pos_x = 100, pos_y = 120, width = 16, height = 16, eulerAngles = 0, multiple = 100 },
            { type = 64, param1 = 2, pos_x = 40, pos_y = 40, width = 12, height = 12, eulerAngles = 45, multiple = 150 },
        },
        collectionPoints = { { id = 1, pos_x = 70, pos_y = 110 } },
        doors = {
            { wave = 1, resName = "town_gate", cross = 1, pos_x = 110, pos_y = 0.25, pos_z = 118,
              scale_x = 1, scale_y = 1, scale_z = 1, eulerAngles = 90 },
        },
        dramaTriggers = {
            { resName = "1", pos_x = 100, pos_z = 115, scale_x = 5, scale_y = 2, scale_z = 5, eulerAngles = 0 },
        },
        -- The native side takes a birth point only from a table with a length.
        birthPoint = { 1, id = 1, pos_x = 100, pos_y = 120 },
        -- The village chief stands by the birth point, facing it; "resName" is his row.
        npcs = { { resName = "30001", pos_x = 104, pos_z = 122, eulerAngles = 225 } },
    },
}

local function objectsOf(sceneId)
    return SceneManager.Objects[sceneId] or {}
end

function SceneManager.GetNPCList(sceneId) return objectsOf(sceneId).npcs or {} end
function SceneManager.GetDoorList(sceneId) return objectsOf(sceneId).doors or {} end
function SceneManager.GetDramaTriggerList(sceneId) return objectsOf(sceneId).dramaTriggers or {} end
function SceneManager.GetTransferList(sceneId) return objectsOf(sceneId).gates or {} end
function SceneManager.GetAreas(sceneId) return objectsOf(sceneId).areas or {} end
function SceneManager.GetCollectionPointList(sceneId) return objectsOf(sceneId).collectionPoints or {} end
function SceneManager.GetBirthPoint(sceneId) return objectsOf(sceneId).birthPoint end
function SceneManager.enterArea(a, b) SceneManager.area = { a, b } end
function SceneManager.exitArea(a, b) SceneManager.area = nil end
function SceneManager.SeekNearMoster(a, b, flag) return nil end
