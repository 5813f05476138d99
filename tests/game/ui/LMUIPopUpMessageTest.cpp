/*
 * Follows a pop-up message through its scale: small at rest, large while shown, then small again.
 * ShowMessage sets the label at once and returns a sequence that runs by itself or inside a
 * caller's sequence, so the tests advance the harness clock and sample the scale on either side of
 * each change.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LMUIPopUpMessage.h"

namespace {

// A message on a backing image with its label on a child, as the boards build it.
struct MessageScene {
  pb::Harness h;
  LMUIPopUpMessage* message = nullptr;
  pb::Text* label = nullptr;

  MessageScene() {
    h.Build("Message", [&](pb::Runtime& r) {
      auto& canvas = pb::RectTransform::Create(r, "Canvas", nullptr);
      canvas.gameObject().AddComponent<pb::Canvas>();
      auto& rect = pb::RectTransform::Create(r, "PopUpMessage", &canvas.transform());
      rect.gameObject().AddComponent<pb::Image>();
      label = &pb::RectTransform::Create(r, "Text", &rect.transform()).gameObject().AddComponent<pb::Text>();
      message = &rect.gameObject().AddComponent<LMUIPopUpMessage>();
      // Half a second in, one second of holding and half a second out make the 2 s that
      // MessageSeconds reports.
      message->hiddenScale = 0.1f;
      message->shownScale = 1.5f;
      message->messageMoveInTime = 0.5f;
      message->messageStayTime = 1.0f;
    });
    h.Frames(1);
  }
  float Scale() const { return message->transform().localScale().x; }
};

TEST(LMUIPopUpMessage, RestsAtItsHiddenScaleWithItsOwnRectangleAndLabel) {
  MessageScene s;
  EXPECT_FLOAT_EQ(s.Scale(), 0.1f);
  // The scene sets neither textMenu nor rectTransform, so the message must have found both itself.
  EXPECT_EQ(s.message->textMenu.get(), s.label);
  EXPECT_EQ(s.message->rectTransform.get(), s.message->GetComponent<pb::RectTransform>());
}

TEST(LMUIPopUpMessage, ScalesInHoldsAndScalesOut) {
  MessageScene s;
  s.message->ShowMessage("Changed to Mermaid!");
  EXPECT_EQ(s.label->text, "Changed to Mermaid!") << "the text changes at once";
  // The samples fall at 0.25, 0.55, 1.45, 1.75 and 2.05 s, each a little away from the changes at
  // 0.5, 1.5 and 2 s, so a frame of rounding does not decide the result.
  s.h.Seconds(0.25f);
  EXPECT_GT(s.Scale(), 0.1f);
  EXPECT_LT(s.Scale(), 1.5f);
  s.h.Seconds(0.3f);  // scale-in done, holding
  EXPECT_NEAR(s.Scale(), 1.5f, 1e-4f);
  s.h.Seconds(0.9f);
  EXPECT_NEAR(s.Scale(), 1.5f, 1e-4f);
  s.h.Seconds(0.3f);  // scaling out
  EXPECT_LT(s.Scale(), 1.5f);
  EXPECT_GT(s.Scale(), 0.1f);
  s.h.Seconds(0.3f);
  EXPECT_NEAR(s.Scale(), 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(s.message->MessageSeconds(), 2.0f);
}

TEST(LMUIPopUpMessage, ACallersSequenceCompletesWhenTheMessageHasScaledOut) {
  MessageScene s;
  bool done = false;
  pb::Sequence outer = pb::Tweens::Sequence(s.h.runtime());
  outer.AppendInterval(1.0f);
  outer.Append(s.message->ShowMessage("Jailbreak!"));
  outer.OnComplete([&] { done = true; });
  s.h.Seconds(0.9f);
  EXPECT_FLOAT_EQ(s.Scale(), 0.1f) << "the scale-in waits for the caller's pause";
  // The two looks at done fall at 2.8 s and 3.1 s, on either side of the end.
  s.h.Seconds(1.9f);  // 1 s pause + 2 s pop = 3 s in all
  EXPECT_FALSE(done);
  s.h.Seconds(0.3f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(s.Scale(), 0.1f, 1e-4f);
}

TEST(LMUIPopUpMessage, ANewMessageReplacesTheTextAtOnce) {
  MessageScene s;
  s.message->ShowMessage("Skip a turn!");
  // At 0.6 s the first message is in its hold, so the second call comes before it has scaled out.
  s.h.Seconds(0.6f);
  s.message->ShowMessage("Changed to Human!");
  EXPECT_EQ(s.label->text, "Changed to Human!");
  s.h.Seconds(5.0f);
  EXPECT_NEAR(s.Scale(), 0.1f, 1e-4f);
}

}  // namespace
