LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Controller/TaskController")

TaskController = TaskController or {}
-- 1 when the NPC gives the main task, 0 otherwise.
function TaskController.GetMainTaskByNPC(npcId) if npcId == 10001 then return 1 end return 0 end
