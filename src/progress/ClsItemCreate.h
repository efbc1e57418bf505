// The six items: ClsItemCreate owns their list and makes one item object per entry; each item
// object finds its entry by the order in which it joined the list. The list itself is the save
// files' (SaveFiles::LstItemData), so what a tap changes is what the item file holds.
#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "state/Manager.h"
#include "state/ShipRecords.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class ClsItem;

class ClsItemCreate final : public Manager<ClsItemCreate> {
  public:
    ClsItemCreate();

    const engine::Template* m_Item = nullptr;
    // Where item i is made (one holder per item, laid out by the scene); none: the manager's
    // object.
    std::vector<engine::GameObject*> itemHolders;
    std::vector<ClsItem*> LstItemScript;
    std::vector<struItemList>& LstItemData;
    engine::Text* TxtWallet = nullptr;  // Money and Diamonds, over the tiles

    void Awake() override;
    void Start() override;

    void InitItem();
    void AddItemToList(ClsItem* script);
    // Every item object takes its entry again, and the wallet line is redrawn.
    void SetItem();
    void ShowWallet();
};

}  // namespace starsail
