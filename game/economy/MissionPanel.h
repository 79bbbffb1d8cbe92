#pragma once
// The mission list of the home menu: one item per active mission with its name, a progress bar
// with "count/target", and a claim button that turns ready (white, with its mark) once the
// target is reached. The list is built the first time it is shown in a visit of the scene.
//
// The home menu places it with one call inside its mission panel's content:
//     GameObject& list = BuildMissionList(missionPanelContent);
// which adds a child "MissionList" filling the parent (items stack from the top, 900 x 200
// reference pixels each) and creates the mission store if no one has yet.
//
// Item child order: 0 name text; 1 progress group (0 fill image, 1 count text); 2 claim button
// (0 reward text, 1 ready mark, 2 coin image).

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class GameObject;
struct Mission;

class MissionPanel : public Cloneable<MissionPanel> {
public:
    // List
    void Build();                                   // once per visit: one item per active mission
    void ClaimReward(GameObject& item);             // the claim button of `item` was pressed

    // Hooks
    void OnEnabled() override;

    Ref<GameObject> listItems;                      // container of the items
    std::shared_ptr<const GameObject> Item;         // item template

private:
    GameObject& AddItem(const Mission& m);
    bool built_ = false;
};

// The item template: name, progress bar, claim button, in the child order above.
std::unique_ptr<GameObject> MakeMissionItemTemplate();

// Builds the list into `parent` and returns its object "MissionList".
GameObject& BuildMissionList(GameObject& parent);

}  // namespace tp
