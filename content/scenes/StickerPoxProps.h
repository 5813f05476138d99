#pragma once
class BoardKit;

// Dudadez Aze's live props on the tray's rim: six markers that colour in a drawing and a
// turkey that breaks out in stickers when the die knocks their walls, a stack of sticker books
// that tumbles, a rubber duck that pops and a birthday candle the die's knock blows out.
void StickerPoxLiveProps(BoardKit& kit);
