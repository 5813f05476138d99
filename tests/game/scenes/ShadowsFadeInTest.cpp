// A board's sun casts no shadows in the first frame and fades them in from the second.
#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/ShadowsFadeIn.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

TEST(ShadowsFadeIn, NoShadowsInTheFirstFrameThenTheLightsOwnShadowsFadeInAndStay) {
  pb::RuntimeOptions options;
  options.echoLog = false;
  options.preferencesInMemory = true;
  pb::Runtime r(options);
  pb::GameObject& sun = r.CreateObject("Sun");
  auto& light = sun.AddComponent<pb::Light>();
  light.shadows = pb::LightShadows::Hard;
  light.shadowStrength = 0.6f;
  auto& fade = sun.AddComponent<ShadowsFadeIn>();
  fade.seconds = 0.3f;
  // Two contact shadows sharing one material.
  auto contact = pb::Material::Make("Contact", {1, 1, 1, 0.45f});
  std::vector<pb::MeshRenderer*> blobs;
  for (const char* name : {"Blob 1", "Blob 2"}) {
    auto& blob = r.CreateObject(name).AddComponent<pb::MeshRenderer>();
    blob.sharedMaterial = contact;
    fade.HoldBack(blob);
    blobs.push_back(&blob);
  }
  EXPECT_EQ(light.shadows, pb::LightShadows::None);

  r.Step(1.0f / 60.0f);  // the first frame
  EXPECT_EQ(light.shadows, pb::LightShadows::None);
  for (pb::MeshRenderer* blob : blobs) EXPECT_FALSE(blob->enabled());
  r.Step(1.0f / 60.0f);
  EXPECT_EQ(light.shadows, pb::LightShadows::Hard);
  EXPECT_LT(light.shadowStrength, 0.05f);
  for (pb::MeshRenderer* blob : blobs) EXPECT_TRUE(blob->enabled());
  EXPECT_LT(contact->color.a, 0.05f);
  float last = light.shadowStrength;
  for (int i = 0; i < 9; ++i) {
    r.Step(1.0f / 60.0f);
    EXPECT_GE(light.shadowStrength, last);
    last = light.shadowStrength;
  }
  EXPECT_GT(last, 0.0f);
  EXPECT_LT(last, 0.6f);
  EXPECT_NEAR(contact->color.a / 0.45f, last / 0.6f, 1e-4f);
  for (int i = 0; i < 30; ++i) r.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(light.shadowStrength, 0.6f);
  EXPECT_FLOAT_EQ(contact->color.a, 0.45f);
  EXPECT_FALSE(fade.enabled());
  // The scene may change the light afterwards; the fade does not touch it again.
  light.shadowStrength = 0.2f;
  r.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(light.shadowStrength, 0.2f);
}

}  // namespace
