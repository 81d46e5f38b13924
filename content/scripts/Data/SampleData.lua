LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Data/SampleData")

SampleData = { guardLevels = { [7] = 3 }, positions = { [1] = "단장", [2] = "부단장" } }
