/*
 * Checks the camera's mapping between world, viewport and screen, the choice of the main camera,
 * and what a render leaves in the graphics log. Most tests place a camera where the answers can be
 * worked out by hand and compare points, rays or matrices with those values. Viewport points run
 * from 0 to 1 across the camera's rectangle, screen points are in pixels, and both carry the
 * distance in front of the camera as z. The last test renders twice by hand and reads the two
 * records back, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Shader.h"

namespace {

using engine::Camera;
using engine::Object;

void expectNear(const glm::vec3& got, const glm::vec3& want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    // Runs after the runtime member is built and before each test body, so each test starts from
    // the same 16:9 screen whatever resolution was set before.
    void SetUp() override { engine::Screen::shared().setResolution(1920, 1080); }
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

TEST_F(CameraTest, ViewportPointsGiveDistanceInFrontAndBehind) {
    Object& o = Object::create("cam");
    o.transform().setPosition({0, 0, -10});
    auto& cam = o.addBehaviour<Camera>();
    cam.fieldOfView = 90;
    EXPECT_FLOAT_EQ(cam.aspect(), 1920.0f / 1080.0f);

    const float halfH = 10.0f;  // tan(45°) × 10
    // 10 × 1920 / 1080, about 17.78: half the width seen at distance 10.
    const float halfW = halfH * cam.aspect();
    const struct {
        glm::vec3 world;
        glm::vec3 viewport;
    } cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}},     {{0, halfH, 0}, {0.5f, 1, 10}},
        {{-halfW, -halfH, 0}, {0, 0, 10}}, {{halfW, 0, 0}, {1, 0.5f, 10}},
        {{0, 0, -20}, {0.5f, 0.5f, -10}},  // behind the camera
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world.x + c.world.y * 100 + c.world.z * 10000);
        expectNear(cam.worldToViewportPoint(c.world), c.viewport);
        // The way back is checked only for points in front of the camera.
        if (c.viewport.z > 0) expectNear(cam.viewportToWorldPoint(c.viewport), c.world);
    }
    // Viewport (0.5, 1) times 1920 × 1080 gives (960, 1080), so screen y grows upwards. The
    // distance passes through unscaled.
    expectNear(cam.worldToScreenPoint({0, halfH, 0}), {960, 1080, 10});
    expectNear(cam.screenToWorldPoint({1920, 540, 10}), {halfW, 0, 0});
}

TEST_F(CameraTest, TurnedAndOrthographicCamerasMapPointsBothWays) {
    Object& o = Object::create("cam");
    o.transform().setPosition({5, 1, 0});
    o.transform().setEulerAngles({0, 90, 0});  // looking along +x
    auto& cam = o.addBehaviour<Camera>();
    cam.orthographic = true;
    // Half the height of the view; with aspect 1 the half width is 1.5 as well, at any distance.
    cam.orthographicSize = 1.5f;
    cam.setAspect(1);

    expectNear(cam.worldToViewportPoint({15, 1, 0}), {0.5f, 0.5f, 10});
    // +x of the view is world -z once turned to face +x.
    expectNear(cam.worldToViewportPoint({8, 2.5f, -1.5f}), {1, 1, 3});
    // The lower left corner at distance 4: x is 5 + 4, y is 1 - 1.5, and z is +1.5 because the
    // view's left is world +z.
    expectNear(cam.viewportToWorldPoint({0, 0, 4}), {9, -0.5f, 1.5f});

    // Orthographic rays are parallel: a point off the centre shifts the origin, here by 1.5 to the
    // right, and leaves the direction alone.
    const engine::Ray ray = cam.viewportPointToRay({1, 0.5f, 0});
    expectNear(ray.direction, {1, 0, 0});
    expectNear(ray.origin, {5 + cam.nearClipPlane, 1, -1.5f});
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Object& o = Object::create("cam");
    o.transform().setPosition({0, 10, 0});
    o.transform().setEulerAngles({90, 0, 0});  // looking down
    auto& cam = o.addBehaviour<Camera>();
    const engine::Ray centre = cam.screenPointToRay({960, 540, 0});
    expectNear(centre.direction, {0, -1, 0});
    expectNear(centre.origin, {0, 10 - cam.nearClipPlane, 0});

    // The distance is measured along the view direction, not along the ray. Looking straight down
    // from y = 10, distance 10 therefore lands on y = 0 for any pixel.
    const glm::vec3 onGround = cam.screenToWorldPoint({100, 900, 10});
    const engine::Ray ray = cam.screenPointToRay({100, 900, 0});
    // Solves origin.y + t × direction.y = 0. The ray points down, so direction.y is negative and t
    // comes out positive.
    const float t = (ray.origin.y - 0.0f) / -ray.direction.y;
    expectNear(ray.getPoint(t), onGround);
}

TEST_F(CameraTest, TargetTextureAndRectDecideThePixelRectangle) {
    Object& o = Object::create("cam");
    auto& cam = o.addBehaviour<Camera>();
    // The texture's size replaces the screen's, so the aspect becomes 512 / 256.
    cam.setTargetTexture(engine::RenderTexture::make(512, 256, 24));
    EXPECT_FLOAT_EQ(cam.pixelWidth(), 512);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    cam.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam.pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam.aspect(), 1);
    // The rectangle starts halfway across the texture, so viewport x = 0 is pixel 256; on the way
    // back (384 - 256) / 256 gives 0.5.
    expectNear(cam.viewportToScreenPoint({0, 0, 1}), {256, 0, 1});
    expectNear(cam.screenToViewportPoint({384, 128, 1}), {0.5f, 0.5f, 1});
}

TEST_F(CameraTest, MatricesSetByHandStayUntilReset) {
    Object& o = Object::create("cam");
    o.transform().setPosition({0, 0, -10});
    auto& cam = o.addBehaviour<Camera>();
    const glm::mat4 computed = cam.projectionMatrix();
    // Nothing was set on the camera, so this pins its defaults too: 60 degrees vertical, near 0.3,
    // far 1000.
    const glm::mat4 want = glm::perspective(glm::radians(60.0f), 1920.0f / 1080.0f, 0.3f, 1000.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(computed[c][r], want[c][r], 1e-5) << c << r;
    // The world-to-camera matrix looks down -z: a point ahead has negative z.
    EXPECT_NEAR((cam.worldToCameraMatrix() * glm::vec4(0, 0, 0, 1)).z, -10, 1e-5);

    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), {1, -1, 1});
    cam.setWorldToCameraMatrix(mirror);
    cam.setProjectionMatrix(glm::mat4(2.0f));
    // Moving the camera and changing its field of view would alter both matrices if they were
    // still computed.
    o.transform().setPosition({100, 0, 0});
    cam.fieldOfView = 30;
    EXPECT_EQ(cam.worldToCameraMatrix(), mirror);
    EXPECT_EQ(cam.projectionMatrix(), glm::mat4(2.0f));
    cam.resetWorldToCameraMatrix();
    cam.resetProjectionMatrix();
    // The reset goes back to computing from the present settings: the field of view is now 30, so
    // the first matrix does not return.
    EXPECT_NE(cam.projectionMatrix(), computed);
    EXPECT_NEAR((cam.worldToCameraMatrix() * glm::vec4(100, 0, 5, 1)).z, -5, 1e-5);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::main(), nullptr);
    Object& off = Object::create("off");
    off.setTag("MainCamera");
    auto& disabled = off.addBehaviour<Camera>();
    // Made first and tagged, this camera would win if it were enabled. The next ones each miss one
    // condition: one has no tag, the other's object is inactive.
    disabled.setEnabled(false);
    Object& ui = Object::create("ui");
    auto& uiCam = ui.addBehaviour<Camera>();
    Object& hidden = Object::create("hidden");
    hidden.setTag("MainCamera");
    hidden.addBehaviour<Camera>();
    hidden.setActive(false);
    Object& game = Object::create("game");
    game.setTag("MainCamera");
    auto& gameCam = game.addBehaviour<Camera>();

    EXPECT_EQ(Camera::main(), &gameCam);
    // The list needs no tag, only an enabled camera on an active object.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&uiCam, &gameCam}));
    disabled.setEnabled(true);
    // It was enabled last and still comes first, so the order of enabling does not decide.
    EXPECT_EQ(Camera::main(), &disabled);
    Object::destroy(&off);
    EXPECT_EQ(Camera::main(), &gameCam);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, CopiesTakeEverySettingButNotThePlacement) {
    Object& a = Object::create("main");
    a.transform().setPosition({1, 2, 3});
    auto& main = a.addBehaviour<Camera>();
    main.fieldOfView = 40;
    main.farClipPlane = 211;
    main.cullingMask = 257;
    main.clearFlags = engine::CameraClearFlags::SolidColor;
    main.backgroundColor = {0, 0, 0, 0};
    main.depth = 3;
    main.allowMSAA = false;
    Object& b = Object::create("Overlay_Camera", &a);
    auto& overlay = b.addBehaviour<Camera>();
    overlay.copyFrom(main);
    EXPECT_FLOAT_EQ(overlay.fieldOfView, 40);
    EXPECT_FLOAT_EQ(overlay.farClipPlane, 211);
    EXPECT_EQ(overlay.cullingMask, 257);
    EXPECT_EQ(overlay.clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(overlay.depth, 3);
    EXPECT_FALSE(overlay.allowMSAA);
    // As a child of the copied camera's object it stands in the same place already; copying the
    // position as well would have made this (1, 2, 3).
    EXPECT_EQ(b.transform().localPosition(), glm::vec3(0));
}

// A mirror render: the camera renders into a texture with a hand-made projection whose near
// plane is the water surface, with culling inverted. The record carries all of it.
TEST_F(CameraTest, RendersAreRecordedWithTargetClipPlaneAndCulling) {
    Object& o = Object::create("Reflect_Camera");
    o.transform().setPosition({0, 5, -10});
    auto& cam = o.addBehaviour<Camera>();
    cam.setEnabled(false);  // rendered by hand
    cam.cullingMask = 16;
    cam.clearFlags = engine::CameraClearFlags::Depth;

    // The plain render comes before the target, the projection and the culling switch are set, so
    // the first record shows the defaults to compare with.
    cam.render();
    auto rtex = engine::RenderTexture::make(512, 512, 16);
    rtex->setName("OnWillRenderObject");
    cam.setTargetTexture(rtex);
    // Oblique near plane: the water at y = 0, seen from above, as camera-space plane.
    const glm::vec4 waterWorld(0, 1, 0, 0);
    // Planes transform by the inverse transpose of the matrix that moves points. With the camera 5
    // above the water this gives (0, 1, 0, 5).
    const glm::vec4 waterCamera =
        glm::transpose(glm::inverse(cam.worldToCameraMatrix())) * waterWorld;
    glm::mat4 p = cam.projectionMatrix();
    // The corner of the view volume at the far end, on the side the plane faces, taken back into
    // camera space.
    const glm::vec4 q =
        glm::inverse(p) * glm::vec4(waterCamera.x > 0 ? 1 : -1, waterCamera.y > 0 ? 1 : -1, 1, 1);
    // Scaled so that c · q = 2. The fourth row of p gives 1 at q, so the new third row gives 2 - 1
    // = 1 there: depth equals w, and that corner keeps the far depth.
    const glm::vec4 c = waterCamera * (2.0f / glm::dot(waterCamera, q));
    // Matrices are indexed by column first, so this replaces the third row. The near plane is the
    // third row plus the fourth, which now adds up to c, the water.
    for (int col = 0; col < 4; ++col) p[col][2] = c[col] - p[col][3];
    cam.setProjectionMatrix(p);
    engine::GL::setInvertCulling(true);
    cam.renderWithShader(engine::Shader::Add("Custom/Shadow/ShadowDraw"), "");
    // The switch is shared by all rendering, so it is put back before anything else draws.
    engine::GL::setInvertCulling(false);

    const auto& log = engine::Graphics::log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "Reflect_Camera");
    EXPECT_EQ(log[0].target, "");
    EXPECT_EQ(log[0].cullingMask, 16);
    EXPECT_TRUE(log[0].clearDepth);
    EXPECT_FALSE(log[0].clearColor);
    // A plain camera clips at its near plane, facing its forward.
    EXPECT_NEAR(log[0].clipPlane.z, 1, 1e-4);
    // The near plane stands at world z = -10 + near and faces +z; z + w = 0 there gives w = 10 -
    // near.
    EXPECT_NEAR(log[0].clipPlane.w, 10 - cam.nearClipPlane, 1e-3);
    EXPECT_FALSE(log[0].invertCulling);

    EXPECT_EQ(log[1].target, "OnWillRenderObject");
    EXPECT_EQ(log[1].targetTexture, rtex);
    EXPECT_EQ(log[1].replacementShader, "Custom/Shadow/ShadowDraw");
    EXPECT_TRUE(log[1].invertCulling);
    EXPECT_EQ(log[1].projection, p);
    // The record gives the plane in world space at unit length: neither the camera's placement nor
    // the scale put into c remains.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(log[1].clipPlane[i], waterWorld[i], 1e-4) << i;
    EXPECT_EQ(log[1].camera.get(), &o);
}

}  // namespace
