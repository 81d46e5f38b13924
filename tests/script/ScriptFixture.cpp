#include "ScriptFixture.h"

namespace scripttest {

engine::Routine ScriptFixture::preload(script::LuaManager& host, bool& done) {
    co_await host.Preload();
    done = true;
}

}  // namespace scripttest
