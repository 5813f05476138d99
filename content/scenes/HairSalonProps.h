#pragma once
class BoardKit;

// Rado Vuzuv's live props on the tray's rim, for its scene's props function to call: a powder
// compact whose make-up dust colours the die, a hand mirror that cracks and a can of hair
// spray that sprays when the die knocks their walls, a stack of curlers that tumbles, a comb
// that pops and a scented candle the die's knock blows out.
void HairSalonLiveProps(BoardKit& kit);
