#pragma once
class BoardKit;

// Zaru Rivoviz's live props on the tray's rim, for its scene's props function to call: a sea
// monster's eye that follows the die and blinks, a starfish turning slowly, a tower of
// shells that tumbles, a pufferfish that pops and a lantern the die's knock blows out.
void LostMermaidLiveProps(BoardKit& kit);
