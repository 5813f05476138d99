#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace pb {

// Axis-aligned box given by its centre and half extents.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

// Triangles in object space, shared by shared_ptr between renderers. Optional streams
// (normals, uvs, colors) are either empty or as long as `vertices`. Front faces wind so that
// Cross(b - a, c - a) points out of the surface (clockwise as seen from the front).
// The renderer uploads a mesh on first use and again whenever `version` changes, so code
// that edits the streams calls MarkChanged.
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;  // three per triangle
  // Set by a mesh's maker when nothing but the renderer will read it: once the GL copy is
  // made the streams are emptied (bounds, version and triangle count kept), and the mesh is
  // drawn from that copy until it changes again. Off by default: most meshes are shared with
  // physics, tests and other makers that read them.
  bool releaseAfterUpload = false;

  unsigned version() const { return version_; }
  // Recomputes the bounds and bumps the version.
  void MarkChanged();
  const Bounds& bounds() const { return bounds_; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3) + releasedTriangles_; }
  // Empties the streams, keeping the version, bounds and triangle count (see releaseAfterUpload).
  void ReleaseStreams();
  bool released() const { return releasedTriangles_ > 0; }
  // Smooth normals from the triangles (area-weighted), for meshes built without them.
  void RecalculateNormals();
  // Every vertex gets this colour (a tint multiplied with the material's colour).
  void SetUniformColor(Color c);

  // Which flat ends a cylinder or a tile prism is built with. Something standing on the
  // ground or a table never shows its bottom, and a trunk's pieces hidden in each other show
  // neither end: leaving them out saves their triangles in every pass (the shadow map draws
  // both sides of a caster, and its top still hides what lies under it).
  enum class Caps { Both, TopOnly, None };

  // Builders. Sizes are full sizes in object units, centred on the origin, with uvs and
  // normals. `segments` is the number of steps around a circle.
  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
  // A box whose edges and corners are rounded with `bevelRadius` (clamped to half the
  // smallest side); `bevelSegments` steps per quarter round.
  static std::shared_ptr<Mesh> RoundedBox(Vector3 size, float bevelRadius, int bevelSegments = 4);
  // Cylinder along Y.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 32,
                                        Caps caps = Caps::Both);
  // Cone along Y with its apex at +height/2; its base is built only with Caps::Both (a cone
  // has no top end).
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 32, Caps caps = Caps::Both);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
  // The upper half of Sphere(radius, segments, rings), open at the equator: the same points,
  // normals and uvs, for round things sunk to their middle in the ground or the sea.
  static std::shared_ptr<Mesh> Dome(float radius = 0.5f, int segments = 32, int rings = 16);
  // Capsule along Y; `height` includes both caps.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // A flat square in the XZ plane facing +Y, `subdivisions` quads per side.
  static std::shared_ptr<Mesh> Plane(Vector2 size = {10, 10}, int subdivisions = 1);
  // Ring around Y in the XZ plane.
  static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 32,
                                     int tubeSegments = 16);
  // A board tile: a regular prism along Y with `sides` sides (6: hexagon, 4: square) whose
  // vertical edges are rounded by `cornerRadius` and whose top rim is bevelled by `bevel`.
  // `radius` is the distance from the centre to a corner of the unrounded outline.
  // The top face's uvs map the outline's bounding square to 0..1, so a tile-face texture
  // lies on it undistorted. `bevelSteps` steps round the bevel (a thin one needs fewer).
  static std::shared_ptr<Mesh> TilePrism(int sides = 6, float radius = 0.5f, float height = 0.2f,
                                         float cornerRadius = 0.08f, float bevel = 0.03f, Caps caps = Caps::Both,
                                         int bevelSteps = 3);

 private:
  unsigned version_ = 1;
  Bounds bounds_;
  int releasedTriangles_ = 0;  // while the streams are released
};

}  // namespace pb
