/*
 * Builds the settings drop-down under a gear button and runs its music, sound and vibration
 * switches. BuildSettingsDropDown creates the nodes and hands their Refs to a Main component,
 * whose OnStarted then sets the off marks from the saved settings, so the marks must exist by
 * then. The gear opens and closes the list, and a tap on the backdrop closes it too. A press on a
 * switch flips its mark and saves the new state.
 */
#include "game/core/SavedKeys.h"
#include "game/core/Buttons.h"
#include "game/menus/Main.h"

#include "engine/store/SavedSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/UiKit.h"

namespace tp {
namespace {

// The turn is relative, so each 30 degrees on opening needs its -30 on closing, or the gear's rest
// angle would drift.
void TurnGear(GameObject* gear, float degrees) {
    if (gear) Tweens::Current().RotateAdd(*gear, "z", degrees, TweenOptions{.time = 1.0f, .ease = Ease::Spring});
}

// Flips an off mark; true when it is now shown.
bool Flip(const Ref<GameObject>& mark) {
    GameObject* o = mark.Get();
    // A missing mark reports false, which Play_Music and Play_Sound take as switched on.
    if (!o) return false;
    o->SetActive(!o->ActiveSelf());
    return o->ActiveSelf();
}

}  // namespace

void Main::OnStarted() {
    SoundOff->SetActive(keys::IsSoundOn.Get() == 0);
    MusicOff->SetActive(keys::IsMusicOn.Get() == 0);
    VibrationOffs->SetActive(!GlobalValues.IsVibrationOn());
}

void Main::CloseList(GameObject& list) {
    list.SetActive(false);
    backgroundSettingButton->SetActive(false);
    TurnGear(icon.Get(), -30.0f);
    for (size_t i = 0; i < list.ChildCount(); ++i) list.Child(i)->GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void Main::toggleDropDownIcons(GameObject& obj) {
    Click();
    if (obj.ActiveSelf()) {
        CloseList(obj);
        return;
    }
    obj.SetActive(true);
    TurnGear(icon.Get(), 30.0f);
    backgroundSettingButton->SetActive(true);
    for (size_t i = 0; i < obj.ChildCount(); ++i) {
        GameObject& item = *obj.Child(i);
        item.GetTransform().SetLocalScale(glm::vec3(0.0f));
        // The items pop up one after another: with three of them the delays are 0, 0.1 and 0.2
        // seconds, and the last is full size after 0.6.
        Tweens::Current().ScaleTo(item, 1.0f, TweenOptions{.time = 0.4f, .delay = 0.1f * static_cast<float>(i)});
    }
}

void Main::closeSettingPanel() {
    GameObject* list = iconList.Get();
    // Closing a list that is already closed would turn the gear back a second time.
    if (list && list->ActiveSelf()) CloseList(*list);
}

void Main::Play_Music() {
    Click();
    // The mark shows the off state, so its new visibility is the value passed on, and the saved
    // number is the reverse: 0 when the mark is shown.
    const bool off = Flip(MusicOff);
    if (MusicManager* m = MusicManager::controller.Get()) m->music(off);
    keys::IsMusicOn.Set(off ? 0 : 1);
}

void Main::Play_Sound() {
    Click();
    const bool off = Flip(SoundOff);
    if (MusicManager* m = MusicManager::controller.Get()) m->sound(off);
    keys::IsSoundOn.Set(off ? 0 : 1);
}

void Main::Enable_Vibration() {
    Click();
    Flip(VibrationOffs);
    // The setting flips on its own, not from the mark's state; the two agree because OnStarted
    // sets the mark from this same setting.
    GlobalValues.SetIsVibrationOn(!GlobalValues.IsVibrationOn());
}

Main& BuildSettingsDropDown(GameObject& canvas) {
    GameObject& root = ui::Stretched(canvas, "Settings");
    Main& main = root.AddComponent<Main>();
    const Ref<Main> self(main);

    // Backdrop: a tap anywhere off the list closes it
    GameObject& backdrop = ui::Stretched(root, "Backdrop");
    // Fully transparent, there to catch taps; unlike the icons below, it stays a hit target.
    ui::Image(backdrop, Sprite{}, glm::vec4(0.0f));
    UiButton& backdropButton = backdrop.AddComponent<UiButton>();
    backdropButton.onClick.Add(&backdropButton, [self] {
        if (Main* m = self.Get()) m->closeSettingPanel();
    });
    backdrop.SetActive(false);
    main.backgroundSettingButton = Ref<GameObject>(backdrop);

    // The list under the gear: music, sound, vibration
    GameObject& list = ui::Node(root, "List", {0.0f, 1.0f}, {110, -475}, {150, 510});
    const auto addSwitch = [&](const char* name, float y, const char* on, const char* off, void (Main::*press)()) {
        GameObject& item = ui::Node(list, name, {0.5f, 1.0f}, {0, y}, {150, 150});
        ui::Button(item, "CircleGreen", ui::kWhite, "", 0, [self, press] {
            if (Main* m = self.Get()) (m->*press)();
        });
        // The icon and the off mark cover the button, so they are no hit targets and the tap
        // reaches the button beneath.
        ui::Image(ui::Node(item, "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96}), ui::KitSprite(on)).hitTarget = false;
        GameObject& mark = ui::Stretched(item, "Off");
        ui::Image(mark, ui::KitSprite("CircleRed")).hitTarget = false;
        ui::Image(ui::Node(mark, "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96}), ui::KitSprite(off)).hitTarget = false;
        mark.SetActive(false);
        item.GetTransform().SetLocalScale(glm::vec3(0.0f));
        return Ref<GameObject>(mark);
    };
    main.MusicOff = addSwitch("Music", 0, "MusicOn", "MusicOff", &Main::Play_Music);
    main.SoundOff = addSwitch("Sound", -180, "SoundOn", "SoundOff", &Main::Play_Sound);
    main.VibrationOffs = addSwitch("Vibration", -360, "VibrationOn", "VibrationOff", &Main::Enable_Vibration);
    // The list starts hidden and its items at zero scale, the state that toggleDropDownIcons reads
    // as closed.
    list.SetActive(false);
    main.iconList = Ref<GameObject>(list);

    // The gear
    GameObject& gearButton = ui::Node(root, "Gear", {0.0f, 1.0f}, {110, -290}, {150, 150});
    const Ref<GameObject> listRef(list);
    ui::Button(gearButton, "CircleGold", ui::kWhite, "", 0, [self, listRef] {
        Main* m = self.Get();
        GameObject* l = listRef.Get();
        if (m && l) m->toggleDropDownIcons(*l);
    });
    // The icon is a child of the button, so TurnGear rotates the gear alone and the gold circle
    // stays still.
    GameObject& gear = ui::Node(gearButton, "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100});
    ui::Image(gear, ui::KitSprite("Gear")).hitTarget = false;
    main.icon = Ref<GameObject>(gear);
    return main;
}

}  // namespace tp
