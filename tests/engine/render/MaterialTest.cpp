// Materials and the per-renderer copy that MeshRenderer::material() makes.
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/render/MeshRenderer.h"

namespace pb {
namespace {

// GoogleTest builds a new fixture for each test, so the scene and the "Body" material start fresh
// and a colour changed in one test cannot reach another.
class MaterialInstances : public ::testing::Test {
 protected:
  // Passes the material in as sharedMaterial, the state before anyone has called material();
  // nullptr stands for a renderer that was given none.
  MeshRenderer& MakeRenderer(const std::string& name, std::shared_ptr<Material> material) {
    GameObject& o = h->CreateObject(name);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = Mesh::Box();
    r.sharedMaterial = std::move(material);
    return r;
  }
  Harness h;
  std::shared_ptr<Material> shared = Material::Make("Body", Color::red());
};

TEST_F(MaterialInstances, FirstAccessCopiesSoOtherRenderersKeepTheirColour) {
  MeshRenderer& a = MakeRenderer("A", shared);
  MeshRenderer& b = MakeRenderer("B", shared);
  // The first material() call makes the copy and puts it in a's sharedMaterial, so the write lands
  // on the copy. b still points at the original.
  a.material()->color = Color::blue();
  EXPECT_EQ(a.material()->name, "Body (Instance)");
  EXPECT_EQ(a.sharedMaterial, a.material());
  EXPECT_EQ(b.sharedMaterial, shared);
  EXPECT_EQ(shared->color, Color::red());
  EXPECT_EQ(b.sharedMaterial->color, Color::red());
}

TEST_F(MaterialInstances, LaterAccessesReturnTheSameCopy) {
  MeshRenderer& a = MakeRenderer("A", shared);
  std::shared_ptr<Material> first = a.material();
  // Writing a property must not cause another copy, or values set through one call would be lost
  // on the next.
  first->SetFloat("normalStrength", 1.0f);
  EXPECT_EQ(a.material(), first);
  EXPECT_FLOAT_EQ(a.material()->GetFloat("normalStrength"), 1.0f);
}

TEST_F(MaterialInstances, ReplacingTheSharedMaterialGivesAFreshCopyOfTheNewOne) {
  MeshRenderer& a = MakeRenderer("A", shared);
  std::shared_ptr<Material> first = a.material();
  auto other = Material::Make("Trim", Color::green());
  // Assigning sharedMaterial directly drops the earlier copy, so the next material() has to copy
  // "Trim" instead of returning what it made before.
  a.sharedMaterial = other;
  std::shared_ptr<Material> second = a.material();
  EXPECT_NE(second, first);
  EXPECT_NE(second, other);
  EXPECT_EQ(second->color, Color::green());
}

TEST_F(MaterialInstances, SetMaterialIsUsedAsItIs) {
  MeshRenderer& a = MakeRenderer("A", shared);
  auto own = Material::Make("Own");
  // A material handed over through SetMaterial counts as the renderer's own, so material() returns
  // it without copying.
  a.SetMaterial(own);
  EXPECT_EQ(a.material(), own);
}

TEST_F(MaterialInstances, WithoutAnyMaterialTheCopyStartsWhite) {
  MeshRenderer& a = MakeRenderer("A", nullptr);
  ASSERT_NE(a.material(), nullptr);
  EXPECT_EQ(a.material()->color, Color::white());
}

TEST(MaterialProperties, NamedColoursAndFloats) {
  auto m = Material::Make("Die");
  // _Color and _EmissionColor reach the color and emissionColor fields, while _RimColor is read
  // back by name. A colour never set reads as clear, a float as the fallback passed in.
  m->SetColor("_Color", Color::yellow());
  m->SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1});
  m->SetColor("_RimColor", Color::blue());
  EXPECT_EQ(m->color, Color::yellow());
  EXPECT_EQ(m->emissionColor, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(m->GetColor("_RimColor"), Color::blue());
  EXPECT_EQ(m->GetColor("_Missing"), Color::clear());
  EXPECT_FLOAT_EQ(m->GetFloat("_Missing", 0.7f), 0.7f);
  m->SetInt("_StencilComp", 6);
  EXPECT_EQ(m->GetInt("_StencilComp"), 6);
  EXPECT_TRUE(m->HasProperty("_StencilComp"));
  EXPECT_FALSE(m->HasProperty("_Missing"));
  auto copy = m->Clone();
  // The clone has its own properties: changing it to 3 leaves the original at 6.
  copy->SetFloat("_StencilComp", 3);
  EXPECT_EQ(m->GetInt("_StencilComp"), 6);
}

TEST(MeshRendererBounds, FollowTheTransform) {
  Harness h;
  GameObject& o = h->CreateObject("Slab");
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = Mesh::Box({2, 1, 1});
  o.transform().SetLocalPosition({1, 2, 3});
  o.transform().SetLocalEulerAngles({0, 90, 0});
  o.transform().SetLocalScale({1, 3, 1});
  // Scaling makes the box 2 × 3 × 1, and the quarter turn about y swaps x and z to 1 × 3 × 2.
  // Extents are half of that: 0.5, 1.5 and 1.
  Bounds b = r.worldBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.center.y, 2, 1e-4f);
  EXPECT_NEAR(b.center.z, 3, 1e-4f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);  // the long side now lies along z
  EXPECT_NEAR(b.extents.y, 1.5f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace pb
