/*
 * Builds the in-game screen that the boards share and wires its parts into the GameplayUI it is
 * given. A caller first creates the interface object, adds its own kind of GameplayUI to it and
 * then calls Build, which runs the helpers in an order they depend on: the left bar and the cards
 * leave pointers in the interface and in SharedInterface that later helpers use unchecked.
 * SharedInterface also carries out the places a board fills itself, such as the score areas.
 * Objects made later under the same parent are drawn over earlier ones.
 */
#include "content/ui/GameplayInterfaceBuilder.h"

#include <string>

#include "content/sound/InterfaceSounds.h"
#include "content/ui/FirstPlayerDisplay.h"
#include "content/scenes/EffectAnimations.h"
#include "content/ui/InterfaceLayout.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/menu/ChangeScenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/board/PrefabGroup.h"
#include "game/die/DiceReader.h"
#include "game/ui/DieFairnessPanel.h"
#include "game/ui/GameplayUI.h"
#include "game/ui/NextPlayerPopUp.h"
#include "game/ui/PlayerGuide.h"

namespace {

// Points of a rectangle as fractions, with x from the left and y from the bottom. A placement uses
// them first as the anchor in the parent and last as the element's own pivot, so the same corner
// twice, with an offset of {20, -20}, sets an element 20 units in and 20 down from that corner.
constexpr pb::Vector2 kCenter{0.5f, 0.5f};
constexpr pb::Vector2 kTopLeft{0.0f, 1.0f};
constexpr pb::Vector2 kLeft{0.0f, 0.5f};
constexpr pb::Vector2 kTopRight{1.0f, 1.0f};
constexpr pb::Vector2 kBottomRight{1.0f, 0.0f};

constexpr float kMargin = 20.0f;
// The goal strip, the thrown value and the start of the cards' column are placed from the bar or
// its size, but the parts inside the bar have fixed offsets of their own and must be checked by
// hand when it changes.
constexpr pb::Vector2 kLeftBarSize{400.0f, 300.0f};
constexpr float kPortraitFrame = 196.0f;
constexpr float kCardSpacing = 10.0f;
constexpr pb::Vector2 kBannerSize{400.0f, 130.0f};
// The goal strip hangs this far under the left bar; the cards' column starts below it.
constexpr float kGoalGap = 8.0f;
constexpr float kGoalHeight = 46.0f;
// The "?" button on the name plaque, the prompt's height, and a row of the tile legend.
constexpr float kHelpSize = 54.0f;
// The prompt's pill uses half of this as its corner radius, which makes its ends full half
// circles.
constexpr float kPromptHeight = 90.0f;
constexpr float kLegendRow = 116.0f;
// The thrown value's call-out: its size, its distance from the left bar and how long it shows.
constexpr float kDieValueSize = 240.0f;
constexpr float kDieValueGap = 24.0f;
constexpr float kDieValueShowSeconds = 2.0f;

// The board's name on a dark plank above the panel, portrait frame at the left, name and port
// chip at the right.
void BuildLeftBar(InterfaceKit& kit, const BoardLook& look, GameplayUI& ui, pb::Transform* screen,
                  SharedInterface& out) {
  pb::Image& bar = kit.Panel("LeftBar", screen, {kTopLeft, {kMargin, -kMargin}, kLeftBarSize, kTopLeft}, look.wood,
                             28.0f, look.woodDark, 6.0f);
  // The bar catches taps so they do not throw the die through it.
  bar.raycastTarget = true;
  pb::RectTransform& barRect = *bar.rectTransform();
  // Set this before the cards and the guide are built: BuildCards passes it to the layout, and
  // BuildGuide dereferences it without a check.
  ui.leftBarFallback = &barRect;
  pb::Transform* barT = &barRect.transform();

  kit.Panel("Plaque", barT, {{0.5f, 1.0f}, {0.0f, -10.0f}, {370.0f, 46.0f}, {0.5f, 1.0f}}, look.woodDark, 14.0f);
  kit.Label("Title", barT, {{0.5f, 1.0f}, {0.0f, -10.0f}, {360.0f, 46.0f}, {0.5f, 1.0f}}, look.title, 28.0f,
            look.gold, true, look.ink);

  // Half the frame's side as the radius makes it a circle. Set 24 units below the bar's middle, it
  // reaches from 74 above to 122 below, which leaves 20 units under the plaque and 28 above the
  // bar's lower edge.
  pb::Image& frame = kit.Panel("PortraitFrame", barT, {kLeft, {18.0f, -24.0f}, {kPortraitFrame, kPortraitFrame}, kLeft},
                               look.sand, kPortraitFrame / 2.0f, look.gold, 6.0f);
  // The portrait slides out sideways and back in at a turn change; the frame hides it meanwhile.
  frame.gameObject().AddComponent<pb::RectMask2D>();
  pb::Image& portrait = kit.Picture("CurrentPlayer", &frame.transform(), {kCenter, {}, {168.0f, 168.0f}});
  ui.currentPlayer = &portrait;
  ui.currentPlayerRect = portrait.rectTransform();

  // The column's left edge is at 400 - 14 - 166 = 220 and the portrait frame ends at 18 + 196 =
  // 214, so there are 6 units between them. Widening either makes them overlap.
  pb::RectTransform& info = kit.Rect("Info", barT, {{1.0f, 0.5f}, {-14.0f, -24.0f}, {166.0f, 200.0f}, {1.0f, 0.5f}});
  pb::Transform* infoT = &info.transform();
  ui.currentPlayerName = &kit.Label("PlayerName", infoT, {{0.5f, 1.0f}, {}, {166.0f, 50.0f}, {0.5f, 1.0f}}, "", 32.0f,
                                    pb::Color::white(), true, look.ink);
  // White is a placeholder: FirstPlayerDisplay paints the first player's colour and port here once
  // the board has its players.
  pb::Image& chip = kit.Panel("PortChip", infoT, {{0.5f, 1.0f}, {0.0f, -58.0f}, {96.0f, 46.0f}, {0.5f, 1.0f}},
                              pb::Color::white(), 14.0f);
  ui.currentPlayerColor = &chip;
  // Light letters with a dark rim read on any player colour.
  ui.currentPlayerPort = &kit.Label("PortLabel", &chip.transform(), {kCenter, {}, {96.0f, 46.0f}}, "P1", 28.0f,
                                    pb::Color::white(), true, look.ink);
  out.leftBar = &barRect;
  // An empty area for the board's own extras, such as the lava board's egg. The name and chip use
  // the top 104 of the column's 200 units, and this takes the bottom 88, which leaves 8 between.
  out.infoFree = &kit.Rect("Free", infoT, {{0.5f, 0.0f}, {}, {166.0f, 88.0f}, {0.5f, 0.0f}});
}

// One waiting player's card: portrait at the left (dropping out of the card's bottom edge at
// a turn change), port chip top-right, the board's count bottom-right, skip badge over the
// portrait.
playerCard BuildCard(InterfaceKit& kit, const BoardLook& look, pb::Transform* window, int index,
                     SharedInterface& out) {
  // No offset is given because the layout group on the parent window places the cards.
  pb::Image& frame = kit.Panel("Card" + std::to_string(index + 1), window, {kTopLeft, {}, {400.0f, 118.0f}, kTopLeft},
                               look.sand, 20.0f, look.wood, 5.0f);
  frame.raycastTarget = true;
  // Clips the portrait to the card while it drops out; without the mask it would be drawn beyond
  // the card's edge.
  frame.gameObject().AddComponent<pb::RectMask2D>();
  pb::Transform* cardT = &frame.transform();
  playerCard card;
  card.parent = &frame.gameObject();
  pb::Image& portrait = kit.Picture("Portrait", cardT, {kLeft, {12.0f, 0.0f}, {96.0f, 96.0f}, kLeft});
  card.playerImage = &portrait;
  pb::Image& chip = kit.Panel("PortChip", cardT, {kTopRight, {-10.0f, -10.0f}, {76.0f, 38.0f}, kTopRight},
                              pb::Color::white(), 12.0f);
  card.playerColor = &chip;
  card.playerPort = &kit.Label("Port", &chip.transform(), {kCenter, {}, {76.0f, 38.0f}}, "", 24.0f,
                               pb::Color::white(), true, look.ink);
  card.playerScore = &kit.Label("Score", cardT, {kBottomRight, {-82.0f, 8.0f}, {40.0f, 46.0f}, kBottomRight}, " ",
                                32.0f, look.ink, true);
  // One area is added per card, in card order, so index i here belongs to ui.waitingPlayers[i];
  // the lava board pairs them that way. It covers the last 80 units to the right edge, and the
  // score ends 2 units before it.
  out.cardScoreAreas.push_back(&kit.Rect("ScoreIcons", cardT, {kBottomRight, {-8.0f, 8.0f}, {72.0f, 46.0f}, kBottomRight}));

  pb::Image& skip = kit.Panel("SkipBadge", cardT, {kTopLeft, {6.0f, -6.0f}, {46.0f, 46.0f}, kTopLeft}, look.alarm,
                              23.0f, pb::Color::white(), 3.0f);
  kit.Emoji("Chains", &skip.transform(), {kCenter, {}, {32.0f, 32.0f}}, look.skipEmoji);
  card.RemoveTurnIcon = skip.rectTransform();
  // The badge starts hidden, but the card keeps its rectangle so that it can be shown later.
  skip.gameObject().SetActive(false);
  return card;
}

void BuildCards(InterfaceKit& kit, const BoardLook& look, GameplayUI& ui, pb::Transform* screen, int count,
                SharedInterface& out) {
  pb::RectTransform& window = kit.Rect("WaitingPlayers", screen, {kTopLeft, {kMargin, -340.0f}, {400.0f, 600.0f}, kTopLeft});
  ui.gameplayWindow = &window;
  auto& column = window.gameObject().AddComponent<pb::VerticalLayoutGroup>();
  column.spacing = kCardSpacing;
  column.childAlignment = pb::TextAnchor::UpperLeft;
  auto& row = window.gameObject().AddComponent<pb::HorizontalLayoutGroup>();
  row.spacing = 6.0f;
  row.childAlignment = pb::TextAnchor::MiddleCenter;
  // Both groups sit on the same object and would each try to place the same cards, so one at a
  // time may be enabled. The column is on at first; InterfaceLayout is given both for the screen's
  // shape.
  row.SetEnabled(false);
  auto& layout = window.gameObject().AddComponent<InterfaceLayout>();
  layout.cardsWindow = &window;
  layout.leftBar = ui.leftBarFallback;
  layout.column = &column;
  layout.row = &row;
  // Adds up what lies above the cards: 20 margin, 300 bar, 8 gap, 46 goal strip and 16 of air, so
  // the column starts 390 units down. The strip's space is kept even for a board without a goal.
  layout.columnTop = kMargin + kLeftBarSize.y + kGoalGap + kGoalHeight + 16.0f;
  layout.margin = kMargin;
  for (int i = 0; i < count; ++i) {
    playerCard card = BuildCard(kit, look, &window.transform(), i, out);
    layout.cards.push_back(card.parent->GetComponent<pb::RectTransform>());
    // The card is copied here, after BuildCard has set its pointers. Later changes must be made to
    // the entry in ui.waitingPlayers, as the lava board does with its score icons; changing the
    // local card would be lost.
    ui.waitingPlayers.push_back(card);
  }
}

// The next player's badge: a white ring around the player's colour, the portrait, a ribbon.
void BuildPopUp(InterfaceKit& kit, const BoardLook& look, GameplayUI& ui, pb::Transform* parent) {
  pb::RectTransform& badgeRect = kit.Rect("NextPlayerPopUp", parent, {kCenter, {}, {480.0f, 480.0f}});
  // Scale zero hides the badge while its object stays active, so its component is there to be
  // started and can grow it into view.
  badgeRect.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  auto& badge = badgeRect.gameObject().AddComponent<NextPlayerPopUp>();
  badge.rectTransform = &badgeRect;
  kit.Panel("Ring", &badgeRect.transform(), {kCenter, {}, {480.0f, 480.0f}}, pb::Color::white(), 240.0f);
  // A radius of half the side makes both discs circles. At 448 against the ring's 480, this one
  // leaves a white rim 16 units wide.
  badge.background = &kit.Panel("Background", &badgeRect.transform(), {kCenter, {}, {448.0f, 448.0f}}, look.wood, 224.0f);
  pb::Image& portrait = kit.Picture("Portrait", &badgeRect.transform(), {kCenter, {0.0f, 20.0f}, {300.0f, 300.0f}});
  badge.portrait = &portrait;
  pb::Image& ribbon = kit.Panel("Ribbon", &badgeRect.transform(), {kCenter, {0.0f, -190.0f}, {400.0f, 84.0f}},
                                look.wood, 22.0f, look.gold, 5.0f);
  kit.Label("Words", &ribbon.transform(), {kCenter, {}, {380.0f, 80.0f}}, look.yourTurn, 44.0f, look.gold, true,
            look.ink);
  ui.nextPlayerPopUp = &badge;
}

void BuildBannerAndNotice(InterfaceKit& kit, const BoardLook& look, GameplayUI& ui, pb::Transform* parent) {
  // At rest its centre is kRoundBannerRestX from the screen's centre: narrow enough to be out
  // of sight there on the 1920-unit-wide canvas.
  pb::Image& banner = kit.Panel("RoundCounter", parent, {kCenter, {GameplayUI::kRoundBannerRestX, 300.0f}, kBannerSize},
                                look.wood, 34.0f, look.gold, 8.0f);
  ui.RoundCounter = banner.rectTransform();
  ui.roundText = &kit.Label("RoundText", &banner.transform(), {kCenter, {}, {380.0f, 120.0f}}, "Round 1", 66.0f,
                            look.gold, true, look.ink);

  pb::Image& notice = kit.Panel("SkippedTurnText", parent, {kCenter, {0.0f, 120.0f}, {760.0f, 170.0f}}, look.alarm,
                                40.0f, pb::Color::white(), 8.0f);
  // Hidden by scale, like the next player's badge; showing the notice means scaling it up, not
  // activating it.
  notice.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  pb::Transform* noticeT = &notice.transform();
  kit.Emoji("ChainsLeft", noticeT, {kLeft, {24.0f, 0.0f}, {110.0f, 110.0f}, kLeft}, look.skipEmoji);
  kit.Emoji("ChainsRight", noticeT, {{1.0f, 0.5f}, {-24.0f, 0.0f}, {110.0f, 110.0f}, {1.0f, 0.5f}}, look.skipEmoji);
  kit.Label("Words", noticeT, {kCenter, {}, {520.0f, 150.0f}}, look.skippedTurn, 58.0f, pb::Color::white(), true,
            look.ink);
  ui.SkippedTurnText = notice.rectTransform();
}

void BuildGameOver(InterfaceKit& kit, const BoardLook& look, GameplayUI& ui, pb::Transform* parent,
                   SharedInterface& out) {
  pb::RectTransform& panel = kit.Fill("GameOver", parent);
  auto& group = panel.gameObject().AddComponent<pb::CanvasGroup>();
  // The panel covers the whole screen and stays active from the start. Transparent alone is not
  // enough: unless it also lets the pointer through, it could take the taps meant for the board
  // beneath.
  group.alpha = 0.0f;
  group.interactable = false;
  group.blocksRaycasts = false;
  ui.gameoverCanvas = &group;
  pb::Image& dim = kit.Fill("Dim", &panel.transform()).gameObject().AddComponent<pb::Image>();
  dim.color = look.sea;

  // Sparkles and coins scattered around the window, shown when the game ends.
  pb::RectTransform& confetti = kit.Fill("Confetti", &panel.transform());
  // Offsets from the screen's centre. The window spans 440 units to either side and 340 up and
  // down once it is centred, and each piece lies wholly outside that, so none is hidden behind it.
  // The flag picks the board's token instead of its sparkle.
  const struct {
    float x, y, size;
    bool coin;
  } bits[] = {{-560, 330, 110, false}, {-620, -60, 90, true},  {-520, -330, 120, false}, {560, 340, 100, true},
              {630, 40, 120, false},   {520, -300, 96, true},  {-300, 470, 80, true},     {320, 480, 84, false},
              {-380, -470, 70, false}, {380, -470, 90, true}};
  for (const auto& b : bits)
    kit.Emoji("Sparkle", &confetti.transform(), {kCenter, {b.x, b.y}, {b.size, b.size}},
              b.coin ? look.tokenEmoji : look.sparkleEmoji);
  confetti.gameObject().SetActive(false);
  ui.GameOverParticles = &confetti.gameObject();

  // The window waits 1200 units above the centre. Half its height is 340, so its lower edge is at
  // 860, beyond the 540 of a 1920 by 1080 canvas. On a taller canvas it is the group's zero alpha
  // that hides it.
  pb::Image& window = kit.Panel("GameOverWindow", &panel.transform(), {kCenter, {0.0f, 1200.0f}, {880.0f, 680.0f}},
                                look.parchment, 44.0f, look.wood, 14.0f);
  ui.gameoverWindow = window.rectTransform();
  pb::Transform* windowT = &window.transform();
  kit.Emoji("Trophy", windowT, {{0.5f, 1.0f}, {0.0f, -24.0f}, {120.0f, 120.0f}, {0.5f, 1.0f}}, look.trophyEmoji);
  kit.Label("Title", windowT, {{0.5f, 1.0f}, {0.0f, -150.0f}, {820.0f, 70.0f}, {0.5f, 1.0f}}, look.gameOverTitle, 56.0f,
            look.ink, true);
  pb::Image& ring = kit.Panel("WinnerFrame", windowT, {kCenter, {0.0f, -10.0f}, {220.0f, 220.0f}}, look.sand, 110.0f,
                              look.gold, 10.0f);
  pb::Image& winner = kit.Picture("Winner", &ring.transform(), {kCenter, {}, {176.0f, 176.0f}});
  ui.Winner = &winner;
  ui.WinnerName = &kit.Label("WinnerName", windowT, {kCenter, {0.0f, -152.0f}, {700.0f, 44.0f}}, "", 34.0f, look.ink, true);

  // The two buttons share one row: this one runs from -400 to 100 around the window's middle and
  // the next from 120 to 420, 20 units apart. A wider caption means shifting both.
  pb::Image& buttonFace = kit.Panel("MenuButton", windowT, {{0.5f, 0.0f}, {-150.0f, 40.0f}, {500.0f, 100.0f}, {0.5f, 0.0f}},
                                    look.wood, 30.0f, look.woodDark, 6.0f);
  buttonFace.raycastTarget = true;
  kit.Label("Words", &buttonFace.transform(), {kCenter, {}, {480.0f, 96.0f}}, look.menuButton, 36.0f,
            pb::Color::white(), true, look.ink);
  auto& button = buttonFace.gameObject().AddComponent<pb::Button>();
  button.targetGraphic = &buttonFace;
  // No click action is attached here; the pointer goes out so that the board's scene can connect
  // its own.
  out.menuButton = &button;
  // The same board again from its start, with the same players and characters.
  pb::Image& againFace = kit.Panel("PlayAgainButton", windowT, {{0.5f, 0.0f}, {270.0f, 40.0f}, {300.0f, 100.0f}, {0.5f, 0.0f}},
                                   look.gold, 30.0f, look.woodDark, 6.0f);
  againFace.raycastTarget = true;
  kit.Label("Words", &againFace.transform(), {kCenter, {}, {280.0f, 96.0f}}, "Play again", 36.0f, look.ink, true);
  auto& again = againFace.gameObject().AddComponent<pb::Button>();
  again.targetGraphic = &againFace;
  // The click comes long after this function has returned, so the listener keeps its own copy of
  // the Ref and tests it before use, instead of holding a reference to a local.
  pb::Ref<ChangeScenes> scenes(&againFace.gameObject().AddComponent<ChangeScenes>());
  again.onClick.AddListener([scenes] {
    if (scenes) scenes->Restart();
  });
}

// The goal under the left bar; the prompt, the notes, the "?" button and the tile legend.
void BuildGuide(InterfaceKit& kit, const BoardLook& look, GameplayUI& ui, pb::Transform* screen, pb::Transform* root,
                const PrefabGroup* tileLooks, SharedInterface& out) {
  auto& guide = ui.gameObject().AddComponent<PlayerGuide>();
  guide.board = ui.gameManager;
  guide.shuffleNote = look.shuffleNote;
  out.guide = &guide;

  // A board with an empty goal gets no strip at all. As a child of the left bar, anchored to its
  // lower edge with the pivot at the top, the strip hangs 8 units below the bar and moves with it.
  if (!look.goal.empty()) {
    pb::Image& goal = kit.Panel("Goal", &ui.leftBarFallback->transform(),
                                {{0.0f, 0.0f}, {0.0f, -kGoalGap}, {kLeftBarSize.x, kGoalHeight}, {0.0f, 1.0f}},
                                look.woodDark, 16.0f, look.gold, 3.0f);
    kit.Label("Words", &goal.transform(), {kCenter, {}, {kLeftBarSize.x - 20.0f, kGoalHeight}}, look.goal, 24.0f,
              pb::Color::white(), true, look.ink);
  }

  // The prompt at the top, clear of the left bar and of the pause control (InterfaceLayout
  // places it for the screen's shape).
  pb::RectTransform& prompt = kit.Rect("Prompt", screen, {{0.5f, 1.0f}, {0.0f, -kMargin}, {760.0f, kPromptHeight}, {0.5f, 1.0f}});
  guide.promptGroup = &prompt.gameObject().AddComponent<pb::CanvasGroup>();
  // The prompt is there to be read; taps on it must pass through to what lies behind.
  guide.promptGroup->blocksRaycasts = false;
  // The wood colour is rebuilt from its parts to give it an opacity of 0.9 and leave the look
  // itself unchanged.
  kit.Panel("Pill", &prompt.transform(), {kCenter, {}, {760.0f, kPromptHeight}},
            pb::Color(look.woodDark.r, look.woodDark.g, look.woodDark.b, 0.9f), kPromptHeight / 2.0f, look.gold, 4.0f);
  guide.promptText = &kit.Label("Words", &prompt.transform(), {kCenter, {}, {720.0f, kPromptHeight}}, "", 40.0f,
                                pb::Color::white(), true, look.ink);

  // Notes for surprising effects, high over the board.
  pb::RectTransform& note = kit.Rect("Note", root, {kCenter, {0.0f, 330.0f}, {980.0f, 110.0f}});
  guide.noteGroup = &note.gameObject().AddComponent<pb::CanvasGroup>();
  // Notes lie over the middle of the board, so they must not catch taps either.
  guide.noteGroup->blocksRaycasts = false;
  kit.Panel("Paper", &note.transform(), {kCenter, {}, {980.0f, 110.0f}}, look.parchment, 30.0f, look.gold, 5.0f);
  guide.noteText = &kit.Label("Words", &note.transform(), {kCenter, {}, {940.0f, 100.0f}}, "", 48.0f, look.ink, true);

  // The "?" button at the right end of the board's name plaque, and the legend it opens; a
  // tap anywhere on the legend closes it.
  pb::Image& help = kit.Panel("Help", &ui.leftBarFallback->transform(),
                              {kTopRight, {-6.0f, -4.0f}, {kHelpSize, kHelpSize}, kTopRight}, look.gold,
                              kHelpSize / 2.0f, look.woodDark, 3.0f);
  help.raycastTarget = true;
  kit.Label("Mark", &help.transform(), {kCenter, {}, {kHelpSize, kHelpSize}}, "?", 36.0f, look.ink, true);
  // The layout was put on this window by BuildCards, which therefore has to run first. A missing
  // layout is tolerated and the prompt then keeps the place given above; a missing window is not.
  if (auto* layout = ui.gameplayWindow->gameObject().GetComponent<InterfaceLayout>()) layout->prompt = &prompt;
  auto& helpButton = help.gameObject().AddComponent<pb::Button>();
  helpButton.targetGraphic = &help;
  pb::Ref<PlayerGuide> guideRef(&guide);
  helpButton.onClick.AddListener([guideRef] {
    // The button asks the guide for its present state and flips it, so no copy of that state is
    // kept here. The legend's own tap below only closes.
    if (guideRef) guideRef->SetLegendOpen(!guideRef->legendOpen());
  });

  pb::RectTransform& legend = kit.Fill("Legend", root);
  guide.legendGroup = &legend.gameObject().AddComponent<pb::CanvasGroup>();
  pb::Image& dim = legend.gameObject().AddComponent<pb::Image>();
  dim.color = look.sea;
  // The dim catches the pointer over the whole screen. That gives the close button its full area
  // and keeps taps from reaching the board while the legend is up.
  dim.raycastTarget = true;
  auto& close = legend.gameObject().AddComponent<pb::Button>();
  close.targetGraphic = &dim;
  close.onClick.AddListener([guideRef] {
    if (guideRef) guideRef->SetLegendOpen(false);
  });
  const float rows = static_cast<float>(look.legend.size());
  // The 200 fixed units hold the heading above the rows and the closing hint below them. Five rows
  // give 780 and four give 664.
  const float height = 200.0f + rows * kLegendRow;
  pb::Image& window = kit.Panel("Window", &legend.transform(), {kCenter, {}, {1100.0f, height}}, look.parchment, 40.0f,
                                look.wood, 10.0f);
  if (auto* layout = ui.gameplayWindow->gameObject().GetComponent<InterfaceLayout>())
    layout->legendWindow = window.rectTransform();
  pb::Transform* windowT = &window.transform();
  kit.Label("Title", windowT, {{0.5f, 1.0f}, {0.0f, -24.0f}, {1040.0f, 70.0f}, {0.5f, 1.0f}}, look.title + ": the tiles",
            50.0f, look.ink, true);
  for (std::size_t i = 0; i < look.legend.size(); ++i) {
    const TileLegendEntry& entry = look.legend[i];
    // Rows start 110 units down, below the heading. With five, the last starts at -574 and ends at
    // -690, which leaves 90 of the 780 units; the hint at the bottom needs 74 of them.
    const float y = -110.0f - static_cast<float>(i) * kLegendRow;
    pb::Transform* row = &kit.Rect("Row", windowT, {{0.0f, 1.0f}, {40.0f, y}, {1020.0f, kLegendRow}, {0.0f, 1.0f}})
                              .transform();
    pb::Image& plate = kit.Panel("Tile", row, {kLeft, {}, {96.0f, 96.0f}, kLeft}, look.sand, 16.0f, look.sandDark, 4.0f);
    const tileSkin* skin = tileLooks ? tileLooks->Get(entry.kind) : nullptr;
    // Any missing link, from no skins at all to a sticker without a texture, leaves the bare plate
    // and still shows the row's words.
    if (skin && skin->sticker && skin->sticker->mainTexture) {
      pb::Image& picture = kit.Picture("Look", &plate.transform(), {kCenter, {}, {80.0f, 80.0f}});
      picture.sprite = pb::Sprite::FromTexture(entry.name, skin->sticker->mainTexture);
    }
    // The name and the effect are 44 units high and sit 22 above and below the row's middle, so
    // they meet there without overlapping.
    kit.Label("Name", row, {kLeft, {120.0f, 22.0f}, {880.0f, 44.0f}, kLeft}, entry.name, 36.0f, look.ink, true)
        .alignment = pb::TextAnchor::MiddleLeft;
    kit.Label("Effect", row, {kLeft, {120.0f, -22.0f}, {880.0f, 44.0f}, kLeft}, entry.effect, 30.0f, look.ink, false)
        .alignment = pb::TextAnchor::MiddleLeft;
  }
  kit.Label("Close", windowT, {{0.5f, 0.0f}, {0.0f, 24.0f}, {1040.0f, 50.0f}, {0.5f, 0.0f}}, "Tap anywhere to close",
            28.0f, look.ink, false);
}

// The thrown value: the die's face, large, just right of the left bar, so it reads next to
// the name of the player who threw it. It rests at scale 0; the die reader sets
// its picture and the trigger "popup" pops it up, holds it and shrinks it away.
void BuildDieValue(InterfaceKit& kit, SharedInterface& out) {
  // Anchored to the bar's top right corner by its own top left one, the picture starts 24 units
  // past the bar. With the bar at its margin that is 20 + 400 + 24 = 444 units from the screen's
  // left edge.
  pb::Image& value = kit.Picture("DieValue", &out.leftBar->transform(),
                                 {kTopRight, {kDieValueGap, 0.0f}, {kDieValueSize, kDieValueSize}, kTopLeft});
  value.preserveAspect = false;
  value.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  auto clip = pb::AnimationClip::Make("Die value pop");
  // Grows past full size to 1.2 at 0.18 seconds, settles to 1 at 0.3, holds until 2 and is gone at
  // 2.25. The last key keeps it at zero until 2.4, so the clip ends hidden, as it began.
  clip->AnimateLocalScale("", EffectAnimations::Uniform({{0.0f, 0.0f},
                                                         {0.18f, 1.2f},
                                                         {0.3f, 1.0f},
                                                         {kDieValueShowSeconds, 1.0f},
                                                         {kDieValueShowSeconds + 0.25f, 0.0f},
                                                         {kDieValueShowSeconds + 0.4f, 0.0f}}));
  value.gameObject().AddComponent<pb::Animator>().controller =
      EffectAnimations::Triggered("Die value", "popup", "Popup", std::move(clip));
  out.dieValue = &value;
  // The die is looked up by its tag while the interface is built, so it has to be in the scene by
  // then. Without a die or a reader on it nothing fails, but no reader is given this picture to
  // fill.
  if (pb::GameObject* die = kit.runtime().FindWithTag("die"))
    if (auto* reader = die->GetComponent<DiceReader>()) reader->numberDisplay = &value;
}

// The fairness panel: a small bar-chart button at the bottom-right corner (the top-right one is
// the pause button's), and over everything a
// dimmed screen (one big close button) with a window of six bars, the fair count across them,
// the number of throws and the verdict in words.
void BuildFairness(InterfaceKit& kit, const BoardLook& look, pb::Transform* screen, pb::Transform* root,
                   SharedInterface& out) {
  // The component sits on the interface's root and not on the panel, because the panel is switched
  // off at the end and a component on it would be inactive with it.
  auto& fairness = root->gameObject().AddComponent<DieFairnessPanel>();
  out.fairness = &fairness;

  // The button belongs to the in-game screen, so it stops taking taps with that screen at game
  // over. The panel it opens is a child of the root and lies over the other parts.
  pb::Image& face = kit.Panel("FairnessButton", screen, {kBottomRight, {-kMargin, kMargin}, {96.0f, 96.0f}, kBottomRight},
                              look.wood, 48.0f, look.gold, 5.0f);
  face.raycastTarget = true;
  kit.Emoji("Chart", &face.transform(), {kCenter, {}, {58.0f, 58.0f}}, "\U0001F4CA");
  auto& open = face.gameObject().AddComponent<pb::Button>();
  open.targetGraphic = &face;
  fairness.openButton = &open;
  fairness.buttonRect = face.rectTransform();

  pb::RectTransform& panel = kit.Fill("FairnessPanel", root);
  fairness.panel = &panel.gameObject();
  pb::Image& dim = panel.gameObject().AddComponent<pb::Image>();
  dim.color = pb::Color{0.0f, 0.0f, 0.0f, 0.55f};
  // Takes the pointer everywhere, so a tap closes the panel and does not throw the die behind it.
  dim.raycastTarget = true;
  fairness.dim = &dim;
  auto& close = panel.gameObject().AddComponent<pb::Button>();
  close.targetGraphic = &dim;
  fairness.closeButton = &close;

  pb::Image& window = kit.Panel("Window", &panel.transform(), {kCenter, {}, {940.0f, 720.0f}}, look.parchment, 40.0f,
                                look.wood, 12.0f);
  fairness.window = window.rectTransform();
  pb::Transform* w = &window.transform();
  kit.Label("Title", w, {{0.5f, 1.0f}, {0.0f, -26.0f}, {860.0f, 64.0f}, {0.5f, 1.0f}}, "Is the die fair?", 50.0f,
            look.ink, true);
  fairness.throwCount = &kit.Label("Throws", w, {{0.5f, 1.0f}, {0.0f, -92.0f}, {860.0f, 40.0f}, {0.5f, 1.0f}}, "",
                                   30.0f, look.ink, false);

  // The chart: six bars standing on a baseline, each face's picture under its bar.
  const float chartWidth = 720.0f;
  fairness.barsHeight = 300.0f;
  fairness.barWidth = 76.0f;
  pb::RectTransform& chart = kit.Rect("Chart", w, {kCenter, {0.0f, 10.0f}, {chartWidth, fairness.barsHeight}});
  pb::Transform* c = &chart.transform();
  // Stays empty when the scene has no die or the die no reader; the chart then labels its bars
  // with digits.
  std::vector<std::shared_ptr<pb::Sprite>> faces;
  if (pb::GameObject* die = kit.runtime().FindWithTag("die"))
    if (auto* reader = die->GetComponent<DiceReader>()) faces = reader->numberSprites;
  // The fair count's mark goes first, so the bars and their counts are drawn over it.
  kit.Panel("Baseline", c, {{0.5f, 0.0f}, {}, {chartWidth, 4.0f}, {0.5f, 1.0f}}, look.ink, 2.0f);
  // Its width of 740 lets the line stick out 10 units past the baseline at either end. It starts
  // on the baseline, and its label is a child, so moving the line up to the fair count takes the
  // label along.
  pb::Image& fair = kit.Panel("Fair", c, {{0.5f, 0.0f}, {}, {chartWidth + 20.0f, 6.0f}, {0.5f, 0.5f}}, look.alarm, 3.0f);
  fairness.expectedLine = fair.rectTransform();
  fairness.expectedLabel = &kit.Label("FairLabel", &fair.transform(),
                                      {{1.0f, 0.5f}, {8.0f, 0.0f}, {100.0f, 60.0f}, {0.0f, 0.5f}}, "", 24.0f, look.alarm,
                                      true);
  for (int i = 0; i < 6; ++i) {
    // Puts each bar in the middle of its sixth of the chart: 120 units per face, so the centres
    // are at 60, 180 and so on to 660. Bars 76 wide leave 44 units between them.
    const float x = (static_cast<float>(i) + 0.5f) * chartWidth / 6.0f;
    const std::string face = std::to_string(i + 1);
    // The bar starts with no height and has its pivot at the bottom, so setting its height makes
    // it grow upward from the baseline.
    pb::Image& bar = kit.Panel("Bar" + face, c, {{0.0f, 0.0f}, {x, 0.0f}, {fairness.barWidth, 0.0f}, {0.5f, 0.0f}},
                               look.wood, 10.0f);
    fairness.bars[static_cast<std::size_t>(i)] = bar.rectTransform();
    // Anchored to the bar's top edge with its own lower edge 4 units above, the count rides up as
    // the bar grows.
    pb::Text& count = kit.Label("Count", &bar.transform(), {{0.5f, 1.0f}, {0.0f, 4.0f}, {120.0f, 36.0f}, {0.5f, 0.0f}},
                                "0", 28.0f, look.ink, true);
    // Face n is stored at index n - 1, in step with the bars and with the reader's face pictures.
    fairness.barCounts[static_cast<std::size_t>(i)] = &count;
    // The pivot at the top hangs the face 12 units below the baseline. Picture and digit share
    // this placement, so the chart keeps its shape either way.
    const Placement under{{0.0f, 0.0f}, {x, -12.0f}, {64.0f, 64.0f}, {0.5f, 1.0f}};
    if (static_cast<std::size_t>(i) < faces.size() && faces[static_cast<std::size_t>(i)]) {
      kit.Picture("Face" + face, c, under).sprite = faces[static_cast<std::size_t>(i)];
    } else {
      kit.Label("Face" + face, c, under, face, 40.0f, look.ink, true);
    }
  }
  fairness.verdict = &kit.Label("Verdict", w, {{0.5f, 0.0f}, {0.0f, 74.0f}, {900.0f, 44.0f}, {0.5f, 0.0f}}, "", 27.0f,
                                look.ink, true);
  kit.Label("Hint", w, {{0.5f, 0.0f}, {0.0f, 26.0f}, {860.0f, 36.0f}, {0.5f, 0.0f}}, "Tap anywhere to close", 24.0f,
            look.woodDark, false);
  // Done last, once the children are made and their pointers handed to the component, which can go
  // on reaching them while the panel is hidden.
  panel.gameObject().SetActive(false);
}

void BuildFanfare(GameplayUI& ui, pb::Runtime& runtime) {
  pb::Transform* parent = &ui.transform();
  // Makes a silent source on a child object of its own. The clip is taken by value and moved in,
  // so the caller's temporary is not copied again.
  auto make = [&](const char* name, pb::AudioClipPtr clip, bool loop) -> pb::AudioSource& {
    auto& source = runtime.CreateObject(name, parent).AddComponent<pb::AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.playOnAwake = false;
    // The game-over screen silences the music group; the fanfare must still be heard.
    source.outputGroup = pb::AudioGroup::SFX;
    return source;
  };
  // The intro plays once and the loop repeats. They are separate sources, so each keeps its own
  // loop setting and one can take over from the other.
  ui.fanfairIntro = &make("FanfareIntro", InterfaceSounds::FanfareIntro(), false);
  ui.fanfairLoop = &make("FanfareLoop", InterfaceSounds::FanfareLoop(), true);
  // The chime is handed over as a bare clip, without a source of its own here, so whatever plays
  // it has to supply one.
  ui.nextTurn_Clip = InterfaceSounds::TurnChime();
}

}  // namespace

// Makes the canvas and, inside it, a full-size child, and returns the child. The caller adds its
// GameplayUI to that child before calling Build, which relies on this nesting to find the canvas
// among the parents.
pb::GameObject& GameplayInterfaceBuilder::CreateInterfaceObject(InterfaceKit& kit) {
  pb::RectTransform& canvasRect = pb::RectTransform::Create(kit.runtime(), "GameplayCanvas", nullptr);
  auto& canvas = canvasRect.gameObject().AddComponent<pb::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  auto& scaler = canvasRect.gameObject().AddComponent<pb::CanvasScaler>();
  scaler.uiScaleMode = pb::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
  // Always 1920 units wide, so the banner's resting place is off screen on every shape.
  scaler.matchWidthOrHeight = 0.0f;
  return kit.Fill("GameplayUI", &canvasRect.transform()).gameObject();
}

SharedInterface GameplayInterfaceBuilder::Build(InterfaceKit& kit, const BoardLook& look, GameplayUI& ui, int cards,
                                                const PrefabGroup* tileLooks) {
  SharedInterface out;
  pb::Transform* root = &ui.transform();
  // Looks upward from the interface's object, so the object has to be under its canvas already, as
  // CreateInterfaceObject leaves it.
  out.canvas = ui.gameObject().GetComponentInParent<pb::Canvas>();

  // The in-game screen: it stops taking the pointer at game over.
  pb::RectTransform& screen = kit.Fill("Gameplay", root);
  ui.gameplayCanvasGroup = &screen.gameObject().AddComponent<pb::CanvasGroup>();
  // The left bar comes first: the cards' layout, the goal strip, the \"?\" button and the thrown
  // value all need its rectangle.
  BuildLeftBar(kit, look, ui, &screen.transform(), out);
  BuildCards(kit, look, ui, &screen.transform(), cards, out);
  // An empty full-screen layer made after the in-game screen and before the pop-ups: what a board
  // puts here is drawn over the bar and the cards but under the banner, the notes and the
  // game-over panel.
  out.flyingLayer = &kit.Fill("Flying", root);

  BuildBannerAndNotice(kit, look, ui, root);
  BuildPopUp(kit, look, ui, root);
  // Needs both the left bar and the cards' window, whose layout it gives the prompt and the legend
  // to place. Coming before the game-over panel, the legend lies under it.
  BuildGuide(kit, look, ui, &screen.transform(), root, tileLooks, out);
  BuildGameOver(kit, look, ui, root, out);
  BuildDieValue(kit, out);
  // Built after the other panels under the root, so that its window covers them when it is open.
  BuildFairness(kit, look, &screen.transform(), root, out);
  BuildFanfare(ui, kit.runtime());

  // Fills the left bar's port and colour for the first turn, then switches itself off. It sits on
  // the interface's object and needs only the link set below.
  auto& first = ui.gameObject().AddComponent<FirstPlayerDisplay>();
  first.gameplayUI = &ui;
  ui.enterDuration = 0.75f;
  return out;
}
