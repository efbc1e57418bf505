/*
 * Instantiates one item object per saved entry and keeps the scripts that report back through
 * AddItemToList. LstItemScript therefore fills as the items start, not inside InitItem, and its
 * order decides which entry an item shows.
 */
#include "progress/ClsItemCreate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "progress/ClsItem.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LocalText.h"
#include "state/SaveFiles.h"

namespace starsail {

// Binds the reference to the save files' own list, so no second copy has to be kept in step.
ClsItemCreate::ClsItemCreate() : LstItemData(SaveFiles::LstItemData) {}

void ClsItemCreate::Awake() {
    if (!RegisterInstance()) return;
    LstItemScript.clear();
}

void ClsItemCreate::Start() {
    // The list must be empty before the items join, because an item takes its index from the
    // list's size.
    LstItemScript.clear();
    InitItem();
}

void ClsItemCreate::InitItem() {
    if (!m_Item) return;
    for (size_t i = 0; i < LstItemData.size(); ++i) {
        engine::GameObject* holder = i < itemHolders.size() ? itemHolders[i] : &gameObject();
        auto& obj = scene().Instantiate(*m_Item, holder);
        obj.name = "Item" + std::to_string(i);
        // At its holder's place, unrotated, scale 1.
        obj.transform().localPosition = {0, 0, 0};
        obj.transform().localEulerZ = 0;
        obj.transform().localScale = {1, 1, 1};
    }
}

void ClsItemCreate::AddItemToList(ClsItem* script) {
    if (script) LstItemScript.push_back(script);
}

void ClsItemCreate::SetItem() {
    for (size_t i = 0; i < LstItemScript.size(); ++i)
        LstItemScript[i]->SetItem(static_cast<int32_t>(i));
    ShowWallet();
}

void ClsItemCreate::ShowWallet() {
    const auto& p = ClsData::PlayerInfo;
    LocalText::Set(TxtWallet, "MONEY {}     DIAMONDS {}",
                   {ClsComFun::WholeText(p.Money, true), ClsComFun::WholeText(p.Dia, true)});
}

}  // namespace starsail
