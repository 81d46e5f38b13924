LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Controller/LeagueCtrl")

LeagueCtrl = LeagueCtrl or {}
function LeagueCtrl.GetPosNameByID(pos) return SampleData.positions[pos] end
