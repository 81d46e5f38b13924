-- Checks for the call suites: each raises with what differed, naming the case's row.
local Check = {}

local function show(v)
    if type(v) == "string" then return string.format("%q", v) end
    return tostring(v)
end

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

return Check
