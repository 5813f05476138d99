// The GL copies of meshes: what the driver keeps of a mesh that is gone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/GpuCache.h"
#include "engine/render/Mesh.h"
#include "tests/engine/render/OffscreenGl.h"

namespace pb {
namespace {

// A still batch is rebuilt as a new mesh each time its members change; the copies of the
// ones that are gone must not wait for the renderer's periodic sweep, or a large batch
// rebuilt a few times a second keeps a driver copy of every version.
TEST(GpuCacheCopies, AnUploadAfterAMegabyteFreesTheCopiesOfMeshesThatAreGone) {
  test::OffscreenGl gl(32, 32, 0);
  PB_REQUIRE_GL(gl);
  GpuCache cache;
  for (int i = 0; i < 4; ++i) {
    auto big = Mesh::Sphere(0.5f, 256, 128);  // some 33k vertices: about a megabyte to upload
    big->releaseAfterUpload = true;
    ASSERT_NE(cache.Mesh(big), nullptr);
    EXPECT_TRUE(big->released());
    EXPECT_NE(cache.Mesh(big), nullptr) << "a released mesh draws from its copy";
  }
  auto small = Mesh::Box();
  ASSERT_NE(cache.Mesh(small), nullptr);
  EXPECT_LE(cache.meshCount(), 2u) << "copies of meshes that no longer exist were kept";
}

}  // namespace
}  // namespace pb
