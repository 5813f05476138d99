#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace pb {

namespace {

// Collects vertices and triangles. Triangles are given in any order and turned so that
// their geometric normal agrees with the vertex normals, which keeps every builder's
// winding right by construction.
class Builder {
 public:
  explicit Builder(std::string name) : mesh_(std::make_shared<Mesh>()) { mesh_->name = std::move(name); }

  std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    mesh_->vertices.push_back(p);
    mesh_->normals.push_back(n.normalized());
    mesh_->uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
  }
  std::uint32_t next() const { return static_cast<std::uint32_t>(mesh_->vertices.size()); }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh_->vertices;
    const auto& n = mesh_->normals;
    Vector3 geometric = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (geometric.sqrMagnitude() < 1e-14f) return;  // degenerate (a pole or a zero radius)
    if (Vector3::Dot(geometric, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
  }
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A (columns + 1) x (rows + 1) grid of vertices laid out row by row from `first`.
  void Grid(std::uint32_t first, int columns, int rows) {
    auto at = [&](int c, int r) { return first + static_cast<std::uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
  }

  std::shared_ptr<Mesh> Finish() {
    mesh_->MarkChanged();
    return std::move(mesh_);
  }

 private:
  std::shared_ptr<Mesh> mesh_;
};

constexpr float kTau = 2.0f * Mathf::PI;

Vector3 Ring(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// Flat disc facing `up` (+1) or down (-1) at height y.
void Disc(Builder& b, float radius, float y, float up, int segments) {
  std::uint32_t center = b.Vertex({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
  std::uint32_t first = b.next();
  for (int i = 0; i <= segments; ++i) {
    Vector3 d = Ring(kTau * static_cast<float>(i) / static_cast<float>(segments));
    b.Vertex(d * radius + Vector3{0, y, 0}, {0, up, 0}, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
  }
  for (int i = 0; i < segments; ++i) b.Triangle(center, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1));
}

// A sphere of `rings` rings from the bottom pole up, or only its upper half.
std::shared_ptr<Mesh> SphereRings(const char* name, float radius, int segments, int rings, bool upperHalf) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  const int firstRing = upperHalf ? rings / 2 : 0;
  Builder b(name);
  std::uint32_t first = b.next();
  for (int r = firstRing; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float lat = Mathf::PI * (v - 0.5f);
    for (int i = 0; i <= segments; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(segments);
      Vector3 d = Ring(kTau * u) * std::cos(lat) + Vector3{0, std::sin(lat), 0};
      b.Vertex(d * radius, d, {u, v});
    }
  }
  b.Grid(first, segments, rings - firstRing);
  return b.Finish();
}

}  // namespace

void Mesh::ReleaseStreams() {
  releasedTriangles_ = triangleCount();
  std::vector<Vector3>().swap(vertices);
  std::vector<Vector3>().swap(normals);
  std::vector<Vector2>().swap(uvs);
  std::vector<Color>().swap(colors);
  std::vector<std::uint32_t>().swap(indices);
}

void Mesh::MarkChanged() {
  ++version_;
  releasedTriangles_ = 0;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);  // length is twice the area: area-weighted
    for (int k = 0; k < 3; ++k) normals[indices[i + static_cast<size_t>(k)]] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
  MarkChanged();
}

void Mesh::SetUniformColor(Color c) {
  colors.assign(vertices.size(), c);
  MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) { return RoundedBox(size, 0.0f, 0); }

std::shared_ptr<Mesh> Mesh::RoundedBox(Vector3 size, float bevelRadius, int bevelSegments) {
  Vector3 half = size * 0.5f;
  float r = Mathf::Clamp(bevelRadius, 0.0f, std::min({half.x, half.y, half.z}));
  bool rounded = r > 1e-5f && bevelSegments > 0;
  Builder b(rounded ? "RoundedBox" : "Box");
  Vector3 inner = half - Vector3{r, r, r};
  // Each face carries half of every bevel: its grid runs out to the 45 degree line of the
  // round, where the neighbouring face's grid meets it at the same points.
  int steps = rounded ? std::max(1, (bevelSegments + 1) / 2) : 0;
  auto coordinates = [&](float h, float in) {
    std::vector<float> c;
    for (int k = steps; k >= 1; --k)
      c.push_back(-in - r * std::tan(Mathf::PI * 0.25f * static_cast<float>(k) / static_cast<float>(steps)));
    c.push_back(-in);
    c.push_back(in);
    for (int k = 1; k <= steps; ++k)
      c.push_back(in + r * std::tan(Mathf::PI * 0.25f * static_cast<float>(k) / static_cast<float>(steps)));
    if (!rounded) c = {-h, h};
    return c;
  };
  struct Face {
    int normalAxis;
    float sign;
    int uAxis;
    int vAxis;
  };
  const Face faces[] = {{0, 1, 2, 1}, {0, -1, 2, 1}, {1, 1, 0, 2}, {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 0, 1}};
  for (const Face& f : faces) {
    std::vector<float> us = coordinates(half[f.uAxis], inner[f.uAxis]);
    std::vector<float> vs = coordinates(half[f.vAxis], inner[f.vAxis]);
    std::uint32_t first = b.next();
    for (float v : vs)
      for (float u : us) {
        Vector3 p;
        p[f.normalAxis] = f.sign * half[f.normalAxis];
        p[f.uAxis] = u;
        p[f.vAxis] = v;
        Vector3 c{Mathf::Clamp(p.x, -inner.x, inner.x), Mathf::Clamp(p.y, -inner.y, inner.y),
                  Mathf::Clamp(p.z, -inner.z, inner.z)};
        Vector3 n = rounded ? (p - c).normalized() : Vector3{};
        if (!rounded) n[f.normalAxis] = f.sign;
        Vector3 pos = rounded ? c + n * r : p;
        // Mirror u on the negative faces so every face's picture reads the right way round
        // from outside.
        float uu = (u / (2.0f * half[f.uAxis]) + 0.5f);
        float vv = (v / (2.0f * half[f.vAxis]) + 0.5f);
        if ((f.sign < 0) != (f.normalAxis == 1)) uu = 1.0f - uu;
        b.Vertex(pos, n, {uu, vv});
      }
    b.Grid(first, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1);
  }
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, Caps caps) {
  segments = std::max(3, segments);
  Builder b("Cylinder");
  float h = height * 0.5f;
  std::uint32_t first = b.next();
  for (int row = 0; row <= 1; ++row)
    for (int i = 0; i <= segments; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(segments);
      Vector3 d = Ring(kTau * t);
      b.Vertex(d * radius + Vector3{0, row ? h : -h, 0}, d, {t, static_cast<float>(row)});
    }
  b.Grid(first, segments, 1);
  if (caps != Caps::None) Disc(b, radius, h, 1.0f, segments);
  if (caps == Caps::Both) Disc(b, radius, -h, -1.0f, segments);
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments, Caps caps) {
  segments = std::max(3, segments);
  Builder b("Cone");
  float h = height * 0.5f;
  float slant = std::atan2(radius, height);  // the side normal leans up by this much
  for (int i = 0; i < segments; ++i) {
    float t0 = static_cast<float>(i) / static_cast<float>(segments);
    float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    float tm = (t0 + t1) * 0.5f;
    auto normal = [&](float t) { return Ring(kTau * t) * std::cos(slant) + Vector3{0, std::sin(slant), 0}; };
    std::uint32_t a = b.Vertex(Ring(kTau * t0) * radius + Vector3{0, -h, 0}, normal(t0), {t0, 0});
    std::uint32_t c = b.Vertex(Ring(kTau * t1) * radius + Vector3{0, -h, 0}, normal(t1), {t1, 0});
    std::uint32_t apex = b.Vertex({0, h, 0}, normal(tm), {tm, 1});
    b.Triangle(a, c, apex);
  }
  if (caps == Caps::Both) Disc(b, radius, -h, -1.0f, segments);
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  return SphereRings("Sphere", radius, segments, rings, false);
}

std::shared_ptr<Mesh> Mesh::Dome(float radius, int segments, int rings) {
  return SphereRings("Dome", radius, segments, rings, true);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Builder b("Capsule");
  float straight = std::max(0.0f, height * 0.5f - radius);
  int capRings = std::max(2, segments / 4);
  float total = 2.0f * (straight + radius);
  std::uint32_t first = b.next();
  int rows = 0;
  // Bottom pole to the equator of the lower cap, then the upper cap's equator to its pole;
  // the two equator rings make the straight part.
  for (int half = 0; half < 2; ++half)
    for (int r = 0; r <= capRings; ++r) {
      float lat = Mathf::PI * 0.5f * (static_cast<float>(r) / static_cast<float>(capRings) - 1.0f + static_cast<float>(half));
      float offset = half ? straight : -straight;
      for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(segments);
        Vector3 d = Ring(kTau * u) * std::cos(lat) + Vector3{0, std::sin(lat), 0};
        Vector3 p = d * radius + Vector3{0, offset, 0};
        b.Vertex(p, d, {u, total > 0 ? (p.y + total * 0.5f) / total : 0.5f});
      }
      ++rows;
    }
  b.Grid(first, segments, rows - 1);
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Plane(Vector2 size, int subdivisions) {
  subdivisions = std::max(1, subdivisions);
  Builder b("Plane");
  std::uint32_t first = b.next();
  for (int r = 0; r <= subdivisions; ++r)
    for (int c = 0; c <= subdivisions; ++c) {
      float u = static_cast<float>(c) / static_cast<float>(subdivisions);
      float v = static_cast<float>(r) / static_cast<float>(subdivisions);
      b.Vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
    }
  b.Grid(first, subdivisions, subdivisions);
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
  segments = std::max(3, segments);
  tubeSegments = std::max(3, tubeSegments);
  Builder b("Torus");
  std::uint32_t first = b.next();
  for (int t = 0; t <= tubeSegments; ++t) {
    float v = static_cast<float>(t) / static_cast<float>(tubeSegments);
    float phi = kTau * v;
    for (int i = 0; i <= segments; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(segments);
      Vector3 d = Ring(kTau * u);
      Vector3 n = d * std::cos(phi) + Vector3{0, std::sin(phi), 0};
      b.Vertex(d * radius + n * tubeRadius, n, {u, v});
    }
  }
  b.Grid(first, segments, tubeSegments);
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::TilePrism(int sides, float radius, float height, float cornerRadius, float bevel, Caps caps,
                                      int bevelSteps) {
  sides = std::max(3, sides);
  Builder b("TilePrism");
  float h = height * 0.5f;
  float halfExterior = Mathf::PI / static_cast<float>(sides);
  // The largest rounding that still leaves a straight piece of every edge.
  float inradius = radius * std::cos(halfExterior);
  float maxCorner = inradius * 0.95f;
  float rc = Mathf::Clamp(cornerRadius, 0.0f, maxCorner);
  float bv = Mathf::Clamp(bevel, 0.0f, std::min(h * 1.9f, (inradius - rc) * 0.5f + rc));

  // The rounded outline: per corner an arc whose normals sweep from one edge's normal to the
  // next one's. Corner angles start at 180/sides degrees so squares come out axis-aligned.
  // Two steps a corner: the corners are small beside the tile, and an even count keeps the
  // arc's middle (the tile's outermost point) on the outline.
  const int arcSteps = rc > 1e-5f ? 2 : 1;
  struct OutlinePoint {
    Vector3 position;  // y = 0
    Vector3 normal;
  };
  std::vector<OutlinePoint> outline;
  for (int k = 0; k < sides; ++k) {
    float cornerAngle = halfExterior + kTau * static_cast<float>(k) / static_cast<float>(sides);
    Vector3 corner = Ring(cornerAngle) * radius;
    // Centre of the rounding circle on the line to the middle, at rc / sin(half interior).
    float halfInterior = Mathf::PI * 0.5f - halfExterior;
    Vector3 center = corner - Ring(cornerAngle) * (rc / std::sin(halfInterior));
    for (int s = 0; s <= arcSteps; ++s) {
      if (rc <= 1e-5f && s > 0) break;
      float phi = cornerAngle - halfExterior + 2.0f * halfExterior * static_cast<float>(s) / static_cast<float>(arcSteps);
      Vector3 n = rc > 1e-5f ? Ring(phi) : Ring(cornerAngle);
      outline.push_back({center + Ring(phi) * rc, n});
    }
  }
  const int count = static_cast<int>(outline.size());
  auto planarUv = [&](Vector3 p) { return Vector2{p.x / (2.0f * radius) + 0.5f, p.z / (2.0f * radius) + 0.5f}; };
  // Flat-shaded sides of a sharp polygon need one normal per edge, so the sharp case
  // duplicates each point with the normals of the two edges it joins.
  std::vector<OutlinePoint> sideLoop;
  if (rc > 1e-5f) {
    sideLoop = outline;
  } else {
    for (int k = 0; k < count; ++k) {
      Vector3 p = outline[static_cast<size_t>(k)].position;
      Vector3 q = outline[static_cast<size_t>((k + 1) % count)].position;
      Vector3 n = Ring(halfExterior * 2.0f * static_cast<float>(k) + halfExterior * 2.0f);
      sideLoop.push_back({p, n});
      sideLoop.push_back({q, n});
    }
  }
  const int sideCount = static_cast<int>(sideLoop.size());
  float perimeter = 0.0f;
  std::vector<float> along(static_cast<size_t>(sideCount) + 1, 0.0f);
  for (int k = 0; k < sideCount; ++k) {
    perimeter += Vector3::Distance(sideLoop[static_cast<size_t>(k)].position,
                                   sideLoop[static_cast<size_t>((k + 1) % sideCount)].position);
    along[static_cast<size_t>(k) + 1] = perimeter;
  }

  // Profile from the bottom edge up the wall and round the bevel onto the top.
  struct ProfilePoint {
    float inset;
    float y;
    float up;   // weight of +Y in the normal
    float out;  // weight of the outline normal
  };
  std::vector<ProfilePoint> profile{{0, -h, 0, 1}, {0, h - bv, 0, 1}};
  bevelSteps = bv > 1e-5f ? std::max(1, bevelSteps) : 0;
  for (int j = 1; j <= bevelSteps; ++j) {
    float psi = Mathf::PI * 0.5f * static_cast<float>(j) / static_cast<float>(bevelSteps);
    profile.push_back({bv * (1.0f - std::cos(psi)), h - bv + bv * std::sin(psi), std::sin(psi), std::cos(psi)});
  }
  std::uint32_t first = b.next();
  for (size_t p = 0; p < profile.size(); ++p) {
    const ProfilePoint& pp = profile[p];
    for (int k = 0; k <= sideCount; ++k) {
      const OutlinePoint& o = sideLoop[static_cast<size_t>(k % sideCount)];
      Vector3 pos = o.position - o.normal * pp.inset + Vector3{0, pp.y, 0};
      Vector3 n = o.normal * pp.out + Vector3{0, pp.up, 0};
      b.Vertex(pos, n, {perimeter > 0 ? along[static_cast<size_t>(k)] / perimeter : 0.0f, (pp.y + h) / height});
    }
  }
  b.Grid(first, sideCount, static_cast<int>(profile.size()) - 1);

  // Top: a fan inside the bevel's inner loop. Bottom: a fan on the full outline.
  float topInset = profile.back().inset;
  auto cap = [&](float y, float up, float inset) {
    std::uint32_t center = b.Vertex({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
    std::uint32_t ring = b.next();
    for (int k = 0; k < count; ++k) {
      const OutlinePoint& o = outline[static_cast<size_t>(k)];
      // A sharp corner's point moves along the corner's diagonal, further than the edges do.
      float along = rc > 1e-5f ? inset : inset / std::cos(halfExterior);
      Vector3 pos = o.position - o.normal * along + Vector3{0, y, 0};
      b.Vertex(pos, {0, up, 0}, planarUv(pos));
    }
    for (int k = 0; k < count; ++k)
      b.Triangle(center, ring + static_cast<std::uint32_t>(k), ring + static_cast<std::uint32_t>((k + 1) % count));
  };
  if (caps != Caps::None) cap(h, 1.0f, topInset);
  if (caps == Caps::Both) cap(-h, -1.0f, 0.0f);
  return b.Finish();
}

}  // namespace pb
