-- The character list and the choice: the server's list after the login, the character to
-- play (the first), and its entry into the game,
-- which fills the player record before the server switches the client into the map.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Controller/CharacterCtrl")

CharacterCtrl = CharacterCtrl or {}
CharacterCtrl.list = {}
CharacterCtrl.chosen = nil
CharacterCtrl.hero = nil

local function readCharacters(body)
  local r = Protocol.Reader(body)
  local count = r:int16() or 0
  local list = {}
  for _ = 1, count do
    local c = { id = r:int64(), name = r:str(), profession = r:byte(), sex = r:byte(),
                level = r:int16() }
    if r.bad then break end
    table.insert(list, c)
  end
  return list, r.bad
end

function CharacterCtrl.OnCharacterList(body)
  local list, bad = readCharacters(body)
  if bad then CommonUtils.LogError("character list: the body ends early") end
  CharacterCtrl.list = list
  if #list == 0 then
    CommonUtils.LogWarning("character list: no character on this account")
    return
  end
  CharacterCtrl.Choose(list[1])
end

function CharacterCtrl.Choose(character)
  CharacterCtrl.chosen = character
  local w = LuaStreamWriter.New()
  w:writeInt64(LuaLong.New(character.id):LongValue())
  local sent = LuaMsgHelper.sendBinMsgData2(Protocol.CHOOSE_CHARACTER, w)
  w:Reset()
  return sent
end

function CharacterCtrl.OnEnterGame(body)
  local r = Protocol.Reader(body)
  local result = r:int32()
  if result ~= 1 then
    CommonUtils.LogError("enter game refused: " .. tostring(result))
    return
  end
  local hero = { id = r:int64(), objId = r:int32(), name = r:str(), profession = r:byte(),
                 sex = r:byte(), level = r:int16(), hp = r:int64(), hpMax = r:int64(),
                 mp = r:int32(), mpMax = r:int32(), skills = r:str(), speed = r:int32(),
                 pkMode = r:byte() }
  if r.bad then
    CommonUtils.LogError("enter game: the body ends early")
    return
  end
  CharacterCtrl.hero = hero
  LuaHelper.initPlayerData(hero.name, hero.objId, hero.profession, hero.sex, 0, hero.level,
                           tonumber(hero.hp), tonumber(hero.hpMax), hero.mp, hero.mpMax)
  -- The hero's own properties, by their symbol names.
  LuaHelper.initHeroData(hero.id, { hp = tonumber(hero.hpMax), hp_crt = tonumber(hero.hp),
                                    mp = hero.mpMax, mp_crt = hero.mp, move_speed = hero.speed,
                                    level = hero.level })
  LuaHelper.heroSkillList(hero.skills)
  LuaHelper.setPVPMode(hero.pkMode)
  GameManager.inGame = true
  -- The game has started: its step is reported, and the split packages come in the
  -- background.
  HttpMaker.UploadStepInfo(CharacterCtrl.ENTER_GAME_STEP)
  LuaHelper.RequestDownloadPackageResource(
    function(current, total) CharacterCtrl.downloaded = { current, total } end,
    function() CommonUtils.LogWarning("the background download failed") end)
end
CharacterCtrl.ENTER_GAME_STEP = "10130"

Network.On(Protocol.CHARACTER_LIST, CharacterCtrl.OnCharacterList)
Network.On(Protocol.ENTER_GAME, CharacterCtrl.OnEnterGame)
