#pragma once
class BoardKit;

// Vudid Od Udid's live props on the tray's rim, for its scene's props function to call: a
// lava monster asleep in the tray's far corner that wakes when the die rolls into its lair, a
// heap of volcanic rocks that tumbles, a fire-salamander that pops and a torch the die's knock
// blows out.
void FloorIsLavaLiveProps(BoardKit& kit);
