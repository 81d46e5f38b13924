-- Checks for the call suites: each raises with what differed, naming the case's row.
local Check = {}

local function show(v)
    if type(v) == "string" then return string.format("%q", v) end
    return tostring(v)
end
Check.show = show

function Check.eq(got, want, what)
    if got ~= want then
        error(string.format("%s: got %s, want %s", what or "value", show(got), show(want)), 2)
    end
end

function Check.near(got, want, what, tolerance)
    if type(got) ~= "number" or math.abs(got - want) > (tolerance or 1e-4) then
        error(string.format("%s: got %s, want %s", what or "value", show(got), show(want)), 2)
    end
end

-- Runs f(row) for every row of a table of cases; a failure names the row.
function Check.rows(rows, f)
    for i, row in ipairs(rows) do
        local ok, err = pcall(f, row)
        if not ok then error(string.format("row %d: %s", i, tostring(err)), 2) end
    end
end

-- A vector ({x, y, z} or fields x, y, z) against the three numbers.
function Check.vec(got, want, what, tolerance)
    what = what or "vector"
    if type(got) ~= "table" then error(what .. ": not a vector but " .. show(got), 2) end
    local parts = {got.x or got[1], got.y or got[2], got.z or got[3]}
    for i = 1, 3 do
        if type(parts[i]) ~= "number" or math.abs(parts[i] - want[i]) > (tolerance or 1e-4) then
            error(string.format("%s: got (%s, %s, %s), want (%s, %s, %s)", what, show(parts[1]),
                show(parts[2]), show(parts[3]), want[1], want[2], want[3]), 2)
        end
    end
end

-- The error a call raises, or nil when it raises none.
function Check.raises(f, ...)
    local ok, err = pcall(f, ...)
    if ok then return nil end
    return tostring(err)
end

return Check
