LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Common/DebugUtil")

DebugUtil = DebugUtil or {}
-- Runs one line of script text typed into the debug console.
function DebugUtil.run(text)
  local chunk, err = loadstring(text, "=console")
  if not chunk then return false, err end
  return pcall(chunk)
end
