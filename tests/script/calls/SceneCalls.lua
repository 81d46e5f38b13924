-- Scene objects the scripts add and remove.
local S = {}
local L = LuaHelper
local COMMON_ITEM = 6

function S.setup()
end

function S.common_items()
    local touched = {}
    L.AddCommonItem("chest", "chest_model", 12, 1, 14, 77, function(t) touched[#touched + 1] = t.tag end,
        {tag = "gold"})
    L.AddCommonItem("stone", "stone_model", 20, 1, 20, 78, nil, nil)
    Check.eq(TestWorld.sceneObject(COMMON_ITEM, 77), true, "added")
    TestWorld.touch(COMMON_ITEM, 77)
    TestWorld.touch(COMMON_ITEM, 78) -- without a function: nothing is called
    Check.eq(table.concat(touched, ","), "gold", "the touch called the function with the table")
    L.RemoveCommonItem(79) -- never added: nothing
    L.RemoveCommonItem(77)
    Check.eq(TestWorld.sceneObject(COMMON_ITEM, 77), false, "removed")
    Check.eq(TestWorld.sceneObject(COMMON_ITEM, 78), true, "the other stays")
    L.RemoveSceneObject(COMMON_ITEM, 78)
    Check.eq(TestWorld.sceneObject(COMMON_ITEM, 78), false, "removed by kind and id")
end

return S
