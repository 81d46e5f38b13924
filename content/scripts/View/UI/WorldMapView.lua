-- A full-screen view: the scene camera is off and the rest of the interface hidden while it
-- is open, and the main view hides everything.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/WorldMapView")

WorldMapView = WorldMapView or {}
WorldMapView.calls = {}
local function note(hook, value) table.insert(WorldMapView.calls, value == nil and hook or hook .. ":" .. tostring(value)) end

function WorldMapView.ConfigUI(view) WorldMapView.view = view note("ConfigUI") end
function WorldMapView.AddListener() note("AddListener") end
function WorldMapView.AfterOpenView(data) note("AfterOpenView") end
function WorldMapView.BeforeCloseView() note("BeforeCloseView") end
function WorldMapView.OnDestory() note("OnDestory") end

-- Moves the map marker along the way with a tween; the marker reports its steps.
function WorldMapView.Pan(from, to, seconds)
  WorldMapView.steps = {}
  local tween = TweenUtils.TweenFloat(from, to, seconds, function(v) table.insert(WorldMapView.steps, v) end)
  TweenUtils.SetEase(tween, 6)
  TweenUtils.OnComplete(tween, function() WorldMapView.panned = true end)
  return tween
end
