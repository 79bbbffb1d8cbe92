#pragma once
// The settings drop-down of the game scenes: a gear that opens a short list of three switches
// (music, sound effects, vibration), each flipping and saving its setting at once.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class Main : public Cloneable<Main> {
public:
    // Buttons
    void toggleDropDownIcons(GameObject& obj);  // the gear; obj is the list
    void closeSettingPanel();                   // the backdrop
    void Play_Music();
    void Play_Sound();
    void Enable_Vibration();

    // Hooks
    void OnStarted() override;

    // Scene references
    Ref<GameObject> icon;                       // the gear that turns
    Ref<GameObject> iconList;                   // its children are the switches
    Ref<GameObject> backgroundSettingButton;
    Ref<GameObject> MusicOff;
    Ref<GameObject> SoundOff;
    Ref<GameObject> VibrationOffs;

private:
    void CloseList(GameObject& list);
};

// Places the gear, its list and its backdrop on a scene's canvas, at the top left under the
// back button.
Main& BuildSettingsDropDown(GameObject& canvas);

}  // namespace tp
