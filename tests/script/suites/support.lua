-- What every suite uses: comparisons that name what they compare, and table cases that
-- report every failing row rather than stopping at the first.
local check = {}

local function show(v)
    if type(v) == "string" then return string.format("%q", v) end
    return tostring(v)
end
check.show = show

function check.eq(got, want, what)
    if got ~= want then
        error(string.format("%s: got %s, want %s", what or "value", show(got), show(want)), 2)
    end
end

function check.near(got, want, what, eps)
    eps = eps or 1e-4
    if type(got) ~= "number" or math.abs(got - want) > eps then
        error(string.format("%s: got %s, want %s", what or "value", show(got), show(want)), 2)
    end
end

-- A vector table {x, y, z} (or fields x, y, z) against the three numbers.
function check.vec(got, want, what, eps)
    what = what or "vector"
    if type(got) ~= "table" then error(what .. ": not a vector but " .. show(got), 2) end
    local parts = {got.x or got[1], got.y or got[2], got.z or got[3]}
    for i = 1, 3 do
        if type(parts[i]) ~= "number" or math.abs(parts[i] - want[i]) > (eps or 1e-4) then
            error(string.format("%s: got (%s, %s, %s), want (%s, %s, %s)", what,
                show(parts[1]), show(parts[2]), show(parts[3]), want[1], want[2], want[3]), 2)
        end
    end
end

-- Runs fn on every row; fails once, listing every row that failed with its error.
function check.cases(rows, fn)
    local failed = {}
    for i, row in ipairs(rows) do
        local ok, err = pcall(fn, row)
        if not ok then
            failed[#failed + 1] = string.format("row %d%s: %s", i,
                row.name and (" (" .. row.name .. ")") or "", tostring(err))
        end
    end
    if #failed > 0 then error(table.concat(failed, "\n"), 2) end
end

-- The error a call raises, or nil when it raises none.
function check.raises(fn, ...)
    local ok, err = pcall(fn, ...)
    if ok then return nil end
    return tostring(err)
end

return check
