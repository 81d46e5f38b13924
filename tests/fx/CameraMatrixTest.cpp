/*
 * Checks the matrix helpers for planar reflection, mostly by pushing known points through them.
 * They build on each other: a mirror matrix flips the world in a plane, a plane is carried into
 * camera space, and the oblique projection moves the near plane onto it. The reflection test
 * renders through the mirror camera and checks the combined result against the main camera. The
 * last test covers the matrix that takes an object's local points to viewport coordinates.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "CameraFixture.h"
#include "engine/Graphics.h"
#include "engine/RenderTexture.h"
#include "fx/CameraCtrl.h"

namespace {

using fx::CameraCtrl;
using fxtest::expectNear;

// Divides by w, which a projection leaves different from 1; the point must not give w = 0.
glm::vec3 apply(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 q = m * glm::vec4(p, 1.0f);
    return glm::vec3(q) / q.w;
}

void expectNear4(const glm::vec4& a, const glm::vec4& b, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "component " << i;
}

class CameraMatrixTest : public fxtest::CameraFixture {
protected:
    // The main camera 10 back and 5 up from the origin, looking at it.
    engine::Camera& eye() {
        // Built on first use, so tests of pure matrix functions run without a camera.
        if (eye_ == nullptr) {
            engine::Object& o = makeMainCamera();
            o.transform().setPosition({0, 5, -10});
            o.transform().lookAt({0, 0, 0});
            eye_ = o.getBehaviour<engine::Camera>();
            // Making the controller also changes the camera, its far plane and culling mask among
            // others, so it happens before a test reads the projection.
            CameraCtrl::inst();
        }
        return *eye_;
    }

private:
    engine::Camera* eye_ = nullptr;
};

TEST_F(CameraMatrixTest, TheReflectionMatrixMirrorsPointsInThePlane) {
    // y = 1: (n, d) = ((0, 1, 0), -1).
    const glm::mat4 level = CameraCtrl::CalculateReflectionMatrix({0, 1, 0, -1});
    // Height 3 is 2 above the plane y = 1 and lands 2 below it, at -1.
    expectNear(apply(level, {1, 3, 2}), {1, -1, 2});
    expectNear(apply(level, {4, 1, -7}), {4, 1, -7}, "a point of the plane stays");
    // A slanted plane through the origin with normal (1, 1, 0) / sqrt 2.
    const glm::vec3 n = glm::normalize(glm::vec3(1, 1, 0));
    const glm::mat4 slanted = CameraCtrl::CalculateReflectionMatrix({n, 0});
    // p - 2(p.n)n with p.n = 1 / sqrt 2 gives {1, 0, 0} - {1, 1, 0} = {0, -1, 0}.
    expectNear(apply(slanted, {1, 0, 0}), {0, -1, 0});
    expectNear(apply(slanted, {0, 0, 5}), {0, 0, 5});
    expectNear(apply(slanted * slanted, {2, 3, 4}), {2, 3, 4}, "twice is none");
}

TEST_F(CameraMatrixTest, ACameraSpacePlaneHoldsThePlanesPointsAndFacesItsNormal) {
    const engine::Camera& camera = eye();
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::vec4 plane = CameraCtrl::CameraSpacePlane(camera, {0, 0.5f, 0}, {0, 1, 0}, 1, 0.25f);
    // Signed distance of a world point from the plane, measured in camera space. The plane runs
    // through height 0.5 + 0.25 = 0.75, so 1.75 gives 1 and -0.25 gives -1.
    const auto side = [&](glm::vec3 world) {
        return glm::dot(plane, glm::vec4(glm::vec3(view * glm::vec4(world, 1)), 1));
    };
    EXPECT_NEAR(side({3, 0.75f, 2}), 0.0f, 1e-4f) << "the plane moved up by the offset";
    EXPECT_NEAR(side({3, 1.75f, 2}), 1.0f, 1e-4f) << "a unit normal toward +y";
    EXPECT_NEAR(side({-1, -0.25f, 4}), -1.0f, 1e-4f);
    const glm::vec4 flipped =
        CameraCtrl::CameraSpacePlane(camera, {0, 0.5f, 0}, {0, 1, 0}, -1, 0.25f);
    expectNear4(flipped, -plane);
}

TEST_F(CameraMatrixTest, TheObliqueProjectionPutsItsNearPlaneOnTheClipPlane) {
    const engine::Camera& camera = eye();
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 projection = camera.projectionMatrix();
    // The ground plane, kept on its far side as seen from the camera above it.
    const glm::vec4 clip = CameraCtrl::CameraSpacePlane(camera, {0, 0, 0}, {0, 1, 0}, -1, 0);
    const glm::mat4 oblique = CameraCtrl::CalculateObliqueMatrix(projection, clip, -1);
    for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, 0, 3), glm::vec3(-1, 0, 6)}) {
        const glm::vec3 ndc = apply(oblique * view, world);
        EXPECT_NEAR(ndc.z, -1.0f, 1e-4f) << "a point of the plane lies on the near plane";
        // Compared after the divide by w, so matching x and y show that the oblique matrix leaves
        // w alone as well and alters only the depth.
        const glm::vec3 plain = apply(projection * view, world);
        EXPECT_NEAR(ndc.x, plain.x, 1e-5f) << "x and y are untouched";
        EXPECT_NEAR(ndc.y, plain.y, 1e-5f);
    }
    EXPECT_GT(apply(oblique * view, {1, -1, 1}).z, -1.0f) << "beyond the plane: in front";
    EXPECT_LT(apply(oblique * view, {1, 1, 1}).z, -1.0f) << "on the camera's side: cut off";

    glm::mat4 sheared = CameraCtrl::CalculateObliqueMatrix(projection, 0.25f, -0.5f);
    EXPECT_EQ(sheared[2][0], 0.25f) << "row 0, column 2";
    EXPECT_EQ(sheared[2][1], -0.5f) << "row 1, column 2";
    // With the two written entries put back, the rest must equal the input projection.
    sheared[2][0] = projection[2][0];
    sheared[2][1] = projection[2][1];
    EXPECT_EQ(sheared, projection);
    EXPECT_EQ(CameraCtrl::sgn(-3), -1.0f);
    EXPECT_EQ(CameraCtrl::sgn(0), 0.0f);
    EXPECT_EQ(CameraCtrl::sgn(0.1f), 1.0f);
}

TEST_F(CameraMatrixTest, TheReflectionCameraSeesTheMirroredSceneClippedAtTheWater) {
    engine::Camera& camera = eye();
    engine::Object& main = camera.object();
    auto rt = engine::RenderTexture::make(256, 256);
    rt->setName("water");
    engine::Graphics::clearLog();
    // Water height 1 plus offset 0.1 puts the mirror plane at y = 1.1, hence the -1.1 in the
    // checks below.
    CameraCtrl::renderReflectSample(rt, {0, 1, 0}, {0, 1, 0}, 0.1f);

    ASSERT_EQ(engine::Graphics::log().size(), 1u);
    const engine::RenderRecord& r = engine::Graphics::log()[0];
    EXPECT_EQ(r.who, "Reflect_Camera");
    EXPECT_EQ(r.target, "water");
    // Mirroring reverses the winding of triangles, so front and back faces swap and culling must
    // be inverted for this render and restored after it.
    EXPECT_TRUE(r.invertCulling);
    EXPECT_FALSE(engine::GL::invertCulling()) << "only while rendering";
    EXPECT_EQ(r.cullingMask, layers().waterRefLayerMask);
    // The near side is cut off by the water surface raised by the offset, facing up.
    expectNear4(r.clipPlane, {0, 1, 0, -1.1f});
    // A point above the water looks, from the mirror camera, where the main camera sees it.
    const glm::mat4 mirror = CameraCtrl::CalculateReflectionMatrix({0, 1, 0, -1.1f});
    for (const glm::vec3 p : {glm::vec3(1, 3, 2), glm::vec3(-2, 1.5f, 5)}) {
        // The point is mirrored before it enters the reflected view, so the two mirrorings cancel
        // and it must land where the main camera sees it. Depth is left out because the oblique
        // near plane changes it.
        const glm::vec3 seen = apply(r.projection * r.worldToCamera, apply(mirror, p));
        const glm::vec3 direct = apply(camera.projectionMatrix() * camera.worldToCameraMatrix(), p);
        EXPECT_NEAR(seen.x, direct.x, 1e-4f);
        EXPECT_NEAR(seen.y, direct.y, 1e-4f);
    }
    const engine::Object* reflect = main.findChild("Reflect_Camera");
    ASSERT_NE(reflect, nullptr);
    EXPECT_FALSE(reflect->getBehaviour<engine::Camera>()->enabled());
    // Height 5 mirrored in y = 1.1 is 2 * 1.1 - 5 = -2.8.
    expectNear(reflect->transform().position(), {0, -2.8f, -10}, "the camera's mirror image");
    EXPECT_NEAR(reflect->transform().eulerAngles().x, 0.0f, 1e-4f);

    CameraCtrl::setReflectCull(1 << 3);
    // The mask reaches the mirror camera that already exists, without another render.
    EXPECT_EQ(reflect->getBehaviour<engine::Camera>()->cullingMask, 1 << 3);
    CameraCtrl::renderReflectSample(rt, {0, 1, 0}, {0, 1, 0}, 0.1f);
    EXPECT_EQ(main.childCount(), 1u) << "one mirror camera";
}

TEST_F(CameraMatrixTest, TheProjectiveTextureMatrixMapsLocalPointsToTheViewport) {
    engine::Camera& camera = eye();
    engine::Object& water = engine::Object::create("water");
    // Position, yaw and uneven scale are set so that a missing or misordered part of the
    // local-to-world transform would show.
    water.transform().setPosition({1, 0, 2});
    water.transform().setEulerAngles({0, 30, 0});
    water.transform().setLocalScale({2, 1, 2});
    const glm::mat4 uv = CameraCtrl::UV_Tex2DProj2Tex2D(water.transform());
    for (const glm::vec3 local : {glm::vec3(0, 0, 0), glm::vec3(0.5f, 0, -1)}) {
        const glm::vec3 coords = apply(uv, local);
        // The reference goes the long way, from local to world and then to the viewport.
        const glm::vec3 viewport =
            camera.worldToViewportPoint(water.transform().transformPoint(local));
        EXPECT_NEAR(coords.x, viewport.x, 1e-4f);
        EXPECT_NEAR(coords.y, viewport.y, 1e-4f);
    }
}

}  // namespace
