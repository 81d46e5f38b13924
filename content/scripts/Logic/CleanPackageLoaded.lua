-- Run before the scripts are loaded again: forget the sample modules so they load afresh.
CleanPackageLoadedCount = (CleanPackageLoadedCount or 0) + 1
LoadOrder = { "Logic/CleanPackageLoaded" }
for name in pairs(package.loaded) do
  if name:find("^Common") or name:find("^Controller") then package.loaded[name] = nil end
end
