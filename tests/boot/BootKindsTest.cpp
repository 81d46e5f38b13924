// Start-up's screens as template kinds: after start-up a template names them, and each finds
// its parts below its object.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "boot/CS_NoticeView.h"
#include "boot/ServerView.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scenes.h"

namespace {

using engine::TemplateComponent;
using engine::TemplateNode;

class BootKindsTest : public boottest::StartupFixture {};

TEST_F(BootKindsTest, TemplatesCarryTheNoticeHostItsItemsAndTheServerScreen) {
    start();
    const engine::ComponentRegistry& kinds = engine::ComponentRegistry::shared();
    for (const char* kind : {"ServerView", "CS_NoticeView", "NoticeMsgItem"})
        EXPECT_TRUE(kinds.contains(kind)) << kind;

    const TemplateNode item("Item", true, 0, {TemplateComponent{"NoticeMsgItem", {}}},
                            {TemplateNode("BG", true, 0, {}, {TemplateNode("Label")})});
    const TemplateNode host("CS_NoticeView", true, 0, {TemplateComponent{"CS_NoticeView", {}}},
                            {TemplateNode("MsgGo", true, 0, {}, {item})});
    engine::Object& built = engine::instantiateTemplate(host);
    const auto* view = built.getBehaviour<CS_NoticeView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_MsgGo.get(), built.findChild("MsgGo"));
    EXPECT_EQ(view->_MsgItemTplGo.get(), built.findChild("MsgGo/Item"));
    EXPECT_NE(built.findChild("MsgGo/Item")->getBehaviour<NoticeMsgItem>(), nullptr);
}

}  // namespace
