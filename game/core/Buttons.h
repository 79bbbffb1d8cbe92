#pragma once
// The sounds every screen plays on its controls, through the persistent sound service. Both are
// silent before "Home" has created the service (a scene built alone in a test).

namespace tp {

void Click();        // a button or list cell was tapped
void PanelSound();   // a menu panel opens (and, in the gallery, closes)

}  // namespace tp
