LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Controller/CopyGuardController")

CopyGuardController = CopyGuardController or {}
function CopyGuardController.GetGuardLevel(objId) return SampleData.guardLevels[objId] or 0 end
