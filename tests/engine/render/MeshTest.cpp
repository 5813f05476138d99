// Procedural meshes: well-formed streams, outward winding (what face culling relies on),
// the sizes and volumes they promise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/art/DieArt.h"
#include "engine/render/art/ProceduralTextures.h"

namespace pb {
namespace {

// One shape with the size and volume expected of it. It holds a function and not a mesh, so each
// test builds its own and nothing is built before a test runs.
struct MeshCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 size;
  float volume;     // < 0: open surface, no volume
  float tolerance;  // relative, for the volume (tessellation loses a little)
};

// Adds up the signed volumes of the tetrahedra between the origin and each triangle. For a closed
// mesh wound outwards the parts beyond the surface cancel and the sum is the enclosed volume, such
// as 6 for the 2 × 1 × 3 box. Inward winding turns the sign, and for an open mesh the result means
// nothing.
double SignedVolume(const Mesh& m) {
  double v = 0.0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
    v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
  }
  return v;
}

// Stands before the table because the volumes below are computed from it, and objects in one file
// are initialised in order.
const float kPi = Mathf::PI;
// The rounded box loses r²(4 - pi) for each set of four parallel edges, times their lengths 2 + 1
// + 1 = 4: about 1.863, with the corners left to the tolerance. A bevel of 5 on a unit cube is
// limited to 0.5, which leaves a sphere. The capsule's height of 2 includes its caps, so the
// straight part is 1 long. A hexagon with corners at radius 1 is 1.732 across its flats and has an
// area of 2.598.
const MeshCase kCases[] = {
    {"Box", [] { return Mesh::Box({2, 1, 3}); }, {2, 1, 3}, 6.0f, 0.001f},
    {"RoundedBox", [] { return Mesh::RoundedBox({2, 1, 1}, 0.2f, 4); }, {2, 1, 1}, 2.0f - 0.2f * 0.2f * (4 - kPi) * 4.0f, 0.02f},
    {"RoundedBoxOversizedBevel", [] { return Mesh::RoundedBox({1, 1, 1}, 5.0f, 6); }, {1, 1, 1}, 4.0f / 3.0f * kPi * 0.125f, 0.04f},
    {"Cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 48); }, {1, 2, 1}, kPi * 0.25f * 2.0f, 0.01f},
    {"Cone", [] { return Mesh::Cone(0.5f, 1.5f, 48); }, {1, 1.5f, 1}, kPi * 0.25f * 1.5f / 3.0f, 0.01f},
    {"Sphere", [] { return Mesh::Sphere(1.0f, 48, 24); }, {2, 2, 2}, 4.0f / 3.0f * kPi, 0.02f},
    {"Capsule", [] { return Mesh::Capsule(0.5f, 2.0f, 32); }, {1, 2, 1}, kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f, 0.03f},
    {"Torus", [] { return Mesh::Torus(1.0f, 0.25f, 48, 24); }, {2.5f, 0.5f, 2.5f}, 2.0f * kPi * kPi * 0.0625f, 0.02f},
    // The rounded corners pointing along z pull in by rc / sin(60) - rc.
    {"HexTile", [] { return Mesh::TilePrism(6, 1.0f, 0.2f, 0.1f, 0.03f); }, {1.732f, 0.2f, 2.0f - 2.0f * (0.1f / 0.866f - 0.1f)},
     2.598f * 0.2f, 0.06f},
    {"SharpSquareTile", [] { return Mesh::TilePrism(4, 1.0f, 0.5f, 0.0f, 0.0f); }, {1.4142f, 0.5f, 1.4142f}, 2.0f * 0.5f, 0.001f},
    {"Plane", [] { return Mesh::Plane({4, 2}, 3); }, {4, 0, 2}, -1.0f, 0.0f},
    {"OpenCylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12, Mesh::Caps::None); }, {1, 2, 1}, -1.0f, 0.0f},
    {"TileWithoutBottom", [] { return Mesh::TilePrism(6, 1.0f, 0.2f, 0.1f, 0.03f, Mesh::Caps::TopOnly, 2); },
     {1.732f, 0.2f, 2.0f - 2.0f * (0.1f / 0.866f - 0.1f)}, -1.0f, 0.0f},
    // A unit cube less its twelve rounded edges (r^2 (1 - pi/4) over 1 - 2r each) and corners.
    {"Die", [] { return DieArt::MakeMesh(1.0f, 0.1f); }, {1, 1, 1}, 1.0f - 12 * 0.01f * (1 - kPi / 4) * 0.8f - 0.004f, 0.01f},
};

// Each TEST_P of this suite runs once for every row of kCases, so a new shape needs only a new
// row.
class MeshBuilders : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshBuilders, StreamsAreCompleteAndIndicesInRange) {
  auto mesh = GetParam().make();
  ASSERT_FALSE(mesh->vertices.empty());
  EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
  EXPECT_EQ(mesh->uvs.size(), mesh->vertices.size());
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  ASSERT_GT(mesh->triangleCount(), 0);
  // Stops at the first bad index, since the other tests use these indices to read the vertices
  // without checking them.
  for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
  for (const Vector3& n : mesh->normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f);
}

TEST_P(MeshBuilders, EveryTriangleFacesTheWayItsNormalsPoint) {
  auto mesh = GetParam().make();
  int wrong = 0;
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
    Vector3 geometric = Vector3::Cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
    // The three normals are added because on curved shapes they differ from corner to corner;
    // their sum points the way the triangle as a whole should face.
    Vector3 normals = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
    // A product of 0 counts as wrong too, which also catches triangles without any area.
    if (Vector3::Dot(geometric, normals) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST_P(MeshBuilders, HasThePromisedSizeAndEnclosesItsVolume) {
  const MeshCase& c = GetParam();
  auto mesh = c.make();
  Vector3 size = mesh->bounds().extents * 2.0f;
  EXPECT_NEAR(size.x, c.size.x, 0.01f);
  EXPECT_NEAR(size.y, c.size.y, 0.01f);
  EXPECT_NEAR(size.z, c.size.z, 0.01f);
  // The shapes in the table are centred on the origin, the cone and the flat plane included.
  EXPECT_NEAR(mesh->bounds().center.magnitude(), 0.0f, 0.01f);
  // Open shapes carry -1 and skip this, as they enclose nothing.
  if (c.volume > 0.0f) {
    // Positive and right: a missing or inside-out face would change it.
    double v = SignedVolume(*mesh);
    // The tolerance is a share of the volume: 0.001 of the box's 6 allows 0.006.
    EXPECT_NEAR(v, c.volume, c.volume * c.tolerance);
  }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshBuilders, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Flat faces at the top and at the bottom of a mesh (facing up or down).
struct EndFaces {
  int up = 0, down = 0, other = 0;
};
// Sorts triangles by direction and height together. Facing straight up is not enough: the triangle
// must also lie at the top of the bounds, so a level face lower down counts as other. One corner
// is enough for the height, as a triangle with such a normal is practically level.
EndFaces CountEndFaces(const Mesh& m) {
  EndFaces f;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    if (n.y > 0.999f && a.y >= m.bounds().max().y - 1e-4f) ++f.up;
    else if (n.y < -0.999f && a.y <= m.bounds().min().y + 1e-4f) ++f.down;
    else ++f.other;
  }
  return f;
}

TEST(MeshEnds, LeftOutEndsAreNotBuiltAndTheRestIsUnchanged) {
  using Caps = Mesh::Caps;
  struct Case {
    const char* name;
    // Takes the caps as its argument, so one shape can be built closed, with its top only and with
    // no ends, and nothing else differs.
    std::function<std::shared_ptr<Mesh>(Caps)> make;
  } cases[] = {
      {"Cylinder", [](Caps c) { return Mesh::Cylinder(0.5f, 1.0f, 20, c); }},
      {"RoundTile", [](Caps c) { return Mesh::TilePrism(6, 1.0f, 0.2f, 0.1f, 0.03f, c); }},
      {"SharpTile", [](Caps c) { return Mesh::TilePrism(24, 1.0f, 0.05f, 0.0f, 0.01f, c, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto both = c.make(Caps::Both), top = c.make(Caps::TopOnly), none = c.make(Caps::None);
    EndFaces b = CountEndFaces(*both), t = CountEndFaces(*top), n = CountEndFaces(*none);
    // Makes sure the closed mesh has ends at all; otherwise the zeros expected below would prove
    // nothing.
    EXPECT_GT(b.up, 0);
    EXPECT_GT(b.down, 0);
    EXPECT_EQ(t.up, b.up);
    EXPECT_EQ(t.down, 0);
    EXPECT_EQ(n.up, 0);
    EXPECT_EQ(n.down, 0);
    // The sides and the bevel are the same, and so is the box the renderer culls and fits
    // the shadow map by.
    EXPECT_EQ(t.other, b.other);
    EXPECT_EQ(n.other, b.other);
    for (const auto& m : {top, none}) {
      EXPECT_NEAR(Vector3::Distance(m->bounds().center, both->bounds().center), 0.0f, 1e-5f);
      EXPECT_NEAR(Vector3::Distance(m->bounds().extents, both->bounds().extents), 0.0f, 1e-5f);
    }
  }
}

TEST(MeshEnds, AConeLeavesOutItsBaseAndKeepsItsSides) {
  auto both = Mesh::Cone(0.5f, 1.0f, 12), open = Mesh::Cone(0.5f, 1.0f, 12, Mesh::Caps::TopOnly);
  EndFaces b = CountEndFaces(*both), o = CountEndFaces(*open);
  // One base triangle for each of the 12 segments. The sloping sides all fall under other, so
  // leaving out the base must not change that count.
  EXPECT_EQ(b.down, 12);
  EXPECT_EQ(o.down, 0);
  EXPECT_EQ(o.other, b.other);
  EXPECT_NEAR(Vector3::Distance(open->bounds().extents, both->bounds().extents), 0.0f, 1e-5f);
}

// A dome is the sphere's upper half point for point, so one sunk to its middle looks the same.
TEST(MeshEnds, ADomeIsTheUpperHalfOfItsSphere) {
  // Both counts are even, so the sphere has a ring exactly at its middle for the dome to end on.
  for (int rings : {6, 12}) {
    auto sphere = Mesh::Sphere(0.5f, 16, rings), dome = Mesh::Dome(0.5f, 16, rings);
    EXPECT_EQ(dome->triangleCount() * 2, sphere->triangleCount());
    // Unlike the centred sphere, the dome's bounds begin at its flat side, y 0, and rise by the
    // radius of 0.5.
    EXPECT_NEAR(dome->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(dome->bounds().max().y, 0.5f, 1e-5f);
    for (size_t i = 0; i < dome->vertices.size(); ++i) {
      // Searches all of the sphere's vertices, so the dome may store its own in a different order.
      // Position and normal may differ by less than 1e-6, but the texture coordinates must be
      // equal.
      bool found = false;
      for (size_t j = 0; j < sphere->vertices.size() && !found; ++j)
        found = Vector3::Distance(dome->vertices[i], sphere->vertices[j]) < 1e-6f &&
                Vector3::Distance(dome->normals[i], sphere->normals[j]) < 1e-6f && dome->uvs[i].x == sphere->uvs[j].x &&
                dome->uvs[i].y == sphere->uvs[j].y;
      ASSERT_TRUE(found) << "vertex " << i;
    }
    for (size_t i = 0; i < dome->indices.size(); i += 3) {
      Vector3 a = dome->vertices[dome->indices[i]], b = dome->vertices[dome->indices[i + 1]], c = dome->vertices[dome->indices[i + 2]];
      // The sphere's centre is the origin, so a + b + c points from it towards the middle of the
      // triangle, which is outwards.
      ASSERT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c), 0.0f);  // facing out
    }
  }
}

TEST(MeshEnds, FewerBevelStepsKeepTheTilesOutlineAndHeight) {
  // Built with the default number of bevel steps, as the measure for the coarser ones.
  auto fine = Mesh::TilePrism(6, 1.0f, 0.2f, 0.1f, 0.04f);
  for (int steps : {1, 2}) {
    auto coarse = Mesh::TilePrism(6, 1.0f, 0.2f, 0.1f, 0.04f, Mesh::Caps::Both, steps);
    EXPECT_LT(coarse->triangleCount(), fine->triangleCount());
    EXPECT_NEAR(Vector3::Distance(coarse->bounds().extents, fine->bounds().extents), 0.0f, 1e-5f);
    // Fewer steps cut the rounded edge a little differently, so the volume may move by 1% although
    // the outline must not.
    EXPECT_NEAR(SignedVolume(*coarse), SignedVolume(*fine), SignedVolume(*fine) * 0.01);
  }
}

TEST(DieMesh, EachFaceShowsItsNumberFromTheAtlas) {
  // The values follow the order of the directions below: 1 is up, 6 down, 3 towards +x, 4 towards
  // -x, 2 towards +z and 5 towards -z. Opposite faces add up to 7.
  std::array<int, 6> values{1, 6, 3, 4, 2, 5};
  auto mesh = DieArt::MakeMesh(1.0f, 0.12f, values);
  const Vector3 directions[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    Rect cell = ProceduralTextures::DieAtlasCell(values[static_cast<size_t>(f)]);
    int checked = 0;
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
      // Vertices on the rounded edges lean away from the axis and are skipped; 0.999 lets through
      // a tilt of about 2.5 degrees.
      if (Vector3::Dot(mesh->normals[i], directions[f]) < 0.999f) continue;  // the flat middle of the face
      Vector2 uv = mesh->uvs[i];
      EXPECT_TRUE(uv.x >= cell.x && uv.x <= cell.x + cell.width && uv.y >= cell.y && uv.y <= cell.y + cell.height)
          << "face " << f << " uv " << uv.x << "," << uv.y;
      ++checked;
    }
    // Fails if no vertex passed the filter, in which case the loop would have checked nothing.
    EXPECT_GT(checked, 0);
  }
}

TEST(MeshEdits, RecalculatedNormalsPointOutOfABuiltBox) {
  auto mesh = Mesh::Box();
  // Emptied first, so the normals tested below can only come from the triangles and not from the
  // builder.
  mesh->normals.clear();
  unsigned before = mesh->version();
  mesh->RecalculateNormals();
  EXPECT_NE(mesh->version(), before);
  // The box is centred on the origin, so each corner's position lies on the outer side of all
  // three faces meeting there, and an outward normal gives a positive product.
  for (size_t i = 0; i < mesh->vertices.size(); ++i)
    EXPECT_GT(Vector3::Dot(mesh->normals[i], mesh->vertices[i]), 0.0f);
}

// A mesh drawn from its GL copy alone keeps what the renderer reads besides the streams: an
// unchanged version (or it would be uploaded again, from nothing), its bounds (culling) and
// its triangle count; an edit after that is a new mesh to upload.
TEST(MeshEdits, ReleasedStreamsKeepVersionBoundsAndTriangles) {
  auto mesh = Mesh::Box({2, 4, 6});
  // Version, triangle count and bounds are read while the streams still exist, because afterwards
  // there is nothing left to work them out from.
  const unsigned version = mesh->version();
  const int triangles = mesh->triangleCount();
  const Bounds bounds = mesh->bounds();
  mesh->ReleaseStreams();
  EXPECT_TRUE(mesh->vertices.empty());
  EXPECT_TRUE(mesh->indices.empty());
  EXPECT_TRUE(mesh->released());
  EXPECT_EQ(mesh->version(), version);
  EXPECT_EQ(mesh->triangleCount(), triangles);
  EXPECT_EQ(mesh->bounds().extents, bounds.extents);

  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // The order 0, 2, 1 makes this triangle face up: (0, 0, 1) × (1, 0, 0) = (0, 1, 0).
  mesh->indices = {0, 2, 1};
  // After the streams are filled again, this call ends the released state and gives a new version;
  // the triangle count then comes from the new indices.
  mesh->MarkChanged();
  EXPECT_FALSE(mesh->released());
  EXPECT_NE(mesh->version(), version);
  EXPECT_EQ(mesh->triangleCount(), 1);
}

}  // namespace
}  // namespace pb
