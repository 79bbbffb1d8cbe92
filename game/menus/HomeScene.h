#pragma once
// The scene "Home": the main menu the game opens with.

namespace tp {

void BuildHomeScene();

}  // namespace tp
