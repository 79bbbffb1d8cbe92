#pragma once
// Registers the game's components with the component registry, so that toy templates can
// declare them in their node extras.

namespace tp {

void RegisterGameComponents();

// Every component a template may declare: the engine's physics and audio ones, then the game's.
void RegisterEveryComponent();

}  // namespace tp
