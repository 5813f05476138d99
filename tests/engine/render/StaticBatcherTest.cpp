// The batcher's merging rules, offered by hand (no GL): what merges when, for one frame or
// for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatcher.h"

namespace pb {
namespace {

using Offered = StaticBatcher::Offered;

class StaticBatcherRules : public ::testing::Test {
 protected:
  MeshRenderer& Add(const std::shared_ptr<Material>& look, Vector3 at) {
    GameObject& o = rt_.CreateObject("Solid");
    o.transform().SetLocalPosition(at);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.mesh = box_;
    mr.sharedMaterial = look;
    renderers_.push_back(&mr);
    return mr;
  }
  // One frame: every renderer offered where it stands; what each was told.
  std::vector<Offered> Frame() {
    std::vector<Offered> told;
    batcher_.BeginFrame();
    for (MeshRenderer* mr : renderers_) told.push_back(batcher_.Offer(*mr, mr->transform().localToWorldMatrix()));
    batcher_.EndFrame();
    return told;
  }
  static size_t Count(const std::vector<Offered>& told, Offered what) {
    return static_cast<size_t>(std::count(told.begin(), told.end(), what));
  }
  static size_t Members(const std::vector<StaticBatcher::Batch>& batches) {
    size_t n = 0;
    for (const auto& b : batches) n += b.members.size();
    return n;
  }

  Runtime rt_;
  StaticBatcher batcher_;
  std::shared_ptr<Mesh> box_ = Mesh::Box();
  std::shared_ptr<Material> red_ = Material::Make("Red", Color::red());
  std::shared_ptr<Material> blue_ = Material::Make("Blue", Color::blue());
  std::vector<MeshRenderer*> renderers_;
};

// The first frame draws everything through one batch a look; from the second, nothing is
// merged until it has settled, exactly as if the first frame had drawn them one by one.
TEST_F(StaticBatcherRules, TheFirstFrameMergesEverythingForThatFrameOnly) {
  for (int i = 0; i < 6; ++i) Add(i % 2 ? red_ : blue_, {static_cast<float>(i), 0, 0});
  std::vector<Offered> first = Frame();
  EXPECT_EQ(Count(first, Offered::MergedArriving), 6u);
  ASSERT_EQ(batcher_.arrivals().size(), 2u);
  EXPECT_EQ(Members(batcher_.arrivals()), 6u);
  EXPECT_EQ(batcher_.arrivals()[0].mesh->vertices.size(), 3 * box_->vertices.size());
  EXPECT_TRUE(batcher_.batches().empty());

  for (int frame = 2; frame <= StaticBatcher::kSettleFrames; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(Count(Frame(), Offered::Alone), 6u);
    EXPECT_TRUE(batcher_.arrivals().empty());
  }
  EXPECT_EQ(Count(Frame(), Offered::Merged), 6u);
  EXPECT_EQ(Members(batcher_.batches()), 6u);
}

// Something that arrived merged and then moves (a piece set on its start tile) is not taken
// for a merged renderer that moved: once it stands still it merges for good like the rest.
TEST_F(StaticBatcherRules, WhatMovesAfterItsFirstFrameStillMergesOnceSettled) {
  MeshRenderer& piece = Add(red_, {0, 0, 0});
  Add(red_, {2, 0, 0});
  EXPECT_EQ(Frame()[0], Offered::MergedArriving);
  piece.transform().SetLocalPosition({0, 1, 0});
  EXPECT_EQ(Frame()[0], Offered::Alone);
  for (int i = 0; i < StaticBatcher::kSettleFrames; ++i) Frame();
  EXPECT_EQ(Frame()[0], Offered::Merged);
}

// After a scene change only what is new merges for a frame; what was merged for good stays.
TEST_F(StaticBatcherRules, AfterASceneChangeOnlyNewcomersArriveMerged) {
  Add(blue_, {0, 0, 0});
  for (int i = 0; i <= StaticBatcher::kSettleFrames; ++i) Frame();
  ASSERT_EQ(Frame()[0], Offered::Merged);
  Add(red_, {1, 0, 0});
  Add(red_, {2, 0, 0});
  batcher_.MergeArrivals();
  std::vector<Offered> told = Frame();
  EXPECT_EQ(told, (std::vector<Offered>{Offered::Merged, Offered::MergedArriving, Offered::MergedArriving}));
  ASSERT_EQ(batcher_.arrivals().size(), 1u);
  EXPECT_EQ(batcher_.arrivals()[0].material, red_);
  // A renderer that appears later, without a scene change, is drawn alone as before.
  Add(red_, {3, 0, 0});
  EXPECT_EQ(Frame()[3], Offered::Alone);
  EXPECT_TRUE(batcher_.arrivals().empty());
}

// Batches made ahead from the scene as built serve its first frame where their renderers still
// look the same (with what arrived since added); a look that changed meanwhile is built anew.
TEST_F(StaticBatcherRules, ArrivalsMadeAheadServeWhereNothingChangedSince) {
  Add(red_, {0, 0, 0});
  Add(red_, {2, 0, 0});
  MeshRenderer& moved = Add(blue_, {4, 0, 0});
  std::vector<StaticBatcher::Placed> asBuilt;
  for (MeshRenderer* mr : renderers_) asBuilt.push_back({mr, mr->transform().localToWorldMatrix()});
  StaticBatcher::Prepared prepared = StaticBatcher::PrepareArrivals(asBuilt);
  ASSERT_EQ(prepared.batches.size(), 2u);
  int asked = 0;
  EXPECT_EQ(StaticBatcher::PrepareArrivals(asBuilt, [&] { return ++asked < 2; }).batches.size(), 1u)
      << "stopped when told, the rest left to the arrival frame";
  std::vector<const Mesh*> madeAhead;
  for (const auto& [group, batch] : prepared.batches) madeAhead.push_back(batch.mesh.get());

  moved.transform().SetLocalPosition({4, 3, 0});
  Add(red_, {-2, 0, 0});  // set up when the scene started
  batcher_.UsePrepared(std::move(prepared));
  EXPECT_EQ(Count(Frame(), Offered::MergedArriving), 4u);
  ASSERT_EQ(batcher_.arrivals().size(), 2u);
  for (const StaticBatcher::Batch& batch : batcher_.arrivals()) {
    const bool reused = std::count(madeAhead.begin(), madeAhead.end(), batch.mesh.get()) > 0;
    if (batch.material == red_) {
      EXPECT_TRUE(reused);
      EXPECT_EQ(batch.members.size(), 3u);
      EXPECT_EQ(batch.mesh->vertices.size(), 3 * box_->vertices.size());
      EXPECT_NEAR(batch.bounds.center.x, 0.0f, 1e-4f) << "the newcomer at -2 is in it";
    } else {
      EXPECT_FALSE(reused);
      EXPECT_NEAR(batch.bounds.center.y, 3.0f, 1e-4f) << "where it stands now";
    }
  }
}

}  // namespace
}  // namespace pb
