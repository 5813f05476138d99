#pragma once
class BoardKit;

// Viduzi Zovizu's live props: a heap of cannonballs, a parrot and a lantern on the tray's
// rim that the die knocks about, the cannon in the tray's far corner that sprays when the die
// lands in its mouth, and a barrel floating round the island.
void PirateIslandLiveProps(BoardKit& kit);
