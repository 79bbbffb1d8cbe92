#pragma once
// The scene "Ludo": the board on a snowy table, the die's tray at its heart, a player panel
// above and below, the roll controls, the mode and palette controls and the winner panel.

namespace tp {

void BuildLudoScene();

// The components a Ludo template may declare: PopIt (with its "player") and Board.
void RegisterLudoComponents();

}  // namespace tp
