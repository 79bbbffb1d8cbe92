#pragma once
// The gallery screen: one scrolling grid that shows the categories, the models of the chosen
// category or the mini-games, as GlobalValues asks. It marks new entries, remembers each list's
// scroll position, and turns a tap on a cell into the next step.

#include <memory>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class UiImage;
class UiScroll;

class ListManager : public Cloneable<ListManager> {
public:
    // Lists
    void LoadingData();
    void Cell_Generation(int Cells_Gen);
    int CellCount() const;                    // cells of the grid, not counting any being removed

    // Buttons
    void selection();                         // the cell in `current` was tapped
    void back();

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

    static inline Ref<ListManager> instance;

    // Scene references
    Ref<GameObject> categoryTilte;
    Ref<UiImage> galleryTitle;
    std::vector<Sprite> Gallery_Image;        // title picture of each category
    Ref<GameObject> backgroundPanel;
    Ref<GameObject> loadingPanel;
    Ref<GameObject> lowerBar;                 // child 2: the mini-game title
    Ref<GameObject> ScrollerChild;
    std::shared_ptr<GameObject> cellPrefab;   // a template, outside the world
    Ref<UiScroll> myScrollRect;
    Ref<GameObject> current;
    Ref<GameObject> CurrentPnl;

    int totalCells = 0;
    int subIndex = 0;
    int totalMiniGames = 9;
    int Scene_Load = 0;

private:
    enum class List { MiniGames, Categories, Models };
    List Showing() const;
    void FillCell(GameObject& cell, List list);
    void ShowTitles();
    bool LoadGameScene(int buildIndex);     // false when that scene is not in this build
    void deactivePanel(GameObject& panel);
};

}  // namespace tp
