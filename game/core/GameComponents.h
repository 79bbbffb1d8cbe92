#pragma once
// Registers the game's components with the component registry, so that toy templates can
// declare them in their node extras.

namespace tp {

void RegisterGameComponents();

}  // namespace tp
