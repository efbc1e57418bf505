/*
 * Raises one upgradeable item per tap and keeps the shared item list in step with it. On Start the
 * object joins the list of ClsItemCreate, and its position there picks the entry it copies. A tap
 * works on that copy, writes it back to the list, takes the price, saves the file and then redraws
 * both the tile and the wallet line.
 */
#include "progress/ClsItem.h"

#include <exception>
#include <string>

#include "engine/ui/Text.h"
#include "progress/ClsItemCreate.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LocalText.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {
constexpr int32_t kMoney = 1, kDiamonds = 2;
constexpr int32_t kLevelCap = 100;  // items 2 and 3 stop here
constexpr int32_t kCoolFloor = 30;
}  // namespace

void ClsItem::Start() {
    auto* owner = ClsItemCreate::instance;
    if (!owner) return;
    owner->AddItemToList(this);
    // The index is that of the place just taken, so the items have to start in the order of their
    // entries.
    SetItem(static_cast<int32_t>(owner->LstItemScript.size()) - 1);
}

void ClsItem::SetItem(int32_t idx) {
    const auto& list = SaveFiles::LstItemData;
    if (idx < 0 || static_cast<size_t>(idx) >= list.size()) return;
    const auto& d = list[static_cast<size_t>(idx)];
    NKind = d.Kind;
    NLevel = d.Level;
    NValue = d.Value;
    NCondKind = d.CondKind;
    NCond = d.Cond;
    NCoolTime = d.CoolTime;
    ShowItem();
}

// A cost kind other than Money or Diamonds counts as free and passes.
int32_t ClsItem::isCondCheck() const {
    const auto& p = ClsData::PlayerInfo;
    if (NCondKind == kMoney) return p.Money >= NCond ? 1 : 0;
    if (NCondKind == kDiamonds) return p.Dia >= NCond ? 1 : 0;
    return 1;
}

void ClsItem::UpCal(double NCondBef) const {
    auto pay = [NCondBef](double& balance) {
        balance = balance < NCondBef ? 0 : balance - NCondBef;
    };
    if (NCondKind == kMoney) pay(ClsData::PlayerInfo.Money);
    if (NCondKind == kDiamonds) pay(ClsData::PlayerInfo.Dia);
}

void ClsItem::OnClick() {
    if (isWork) return;
    if ((NKind == 2 || NKind == 3) && NLevel >= kLevelCap) return;
    isWork = true;
    try {
        if (isCondCheck() == 0) {
            isWork = false;
            return;
        }
        // Kept because the first level replaces NCond below; the player pays the price that was
        // shown, not the next one.
        const double price = NCond;
        const bool first = NLevel == 0;
        ++NLevel;
        // The first level sets value and next price from the tables. Later levels add 1 for kinds
        // 0 to 2 and 2 for kind 3; kinds 4 and 5 stay at 3000, and the price no longer changes.
        if (first) {
            static constexpr double kFirstValue[] = {1, 1, 1, 2, 3000, 3000};
            static constexpr double kNextCond[] = {10, 10, 50, 50, 50, 10};
            if (NKind >= 0 && NKind < 6) {
                NValue = kFirstValue[NKind];
                NCond = kNextCond[NKind];
            }
        } else if (NKind >= 0 && NKind <= 2) {
            NValue += 1;
        } else if (NKind == 3) {
            NValue += 2;
        }
        // Falls by one per level down to the floor: 60 gives 59, 31 gives 30, and a start of 0 is
        // lifted to 30.
        NCoolTime = NCoolTime >= 2 && NCoolTime - 1 > kCoolFloor ? NCoolTime - 1 : kCoolFloor;
        auto& list = SaveFiles::LstItemData;
        // The entry is found by NKind, so an item's kind has to equal its position in the list.
        if (NKind >= 0 && static_cast<size_t>(NKind) < list.size())
            list[static_cast<size_t>(NKind)] = {NKind, NLevel, NValue, NCondKind, NCond, NCoolTime};
        UpCal(price);
        WriteFileFileItem();
    } catch (const std::exception&) {
    }
    isWork = false;
    ShowItem();
    if (auto* owner = ClsItemCreate::instance) owner->ShowWallet();
}

void ClsItem::WriteFileFileItem() {
    SaveFiles::WriteFileFileItem();
}

void ClsItem::ShowItem() {
    // Kinds count from 0 and titles from 1, so kind 0 reads "ITEM 1".
    LocalText::Set(TxtTitle, "ITEM {}", {std::to_string(NKind + 1)});
    LocalText::Set(TxtLevel, "LV {}", {std::to_string(NLevel)});
    LocalText::Set(TxtValue, "VALUE {}", {ClsComFun::WholeText(NValue, true)});
    const bool capped = (NKind == 2 || NKind == 3) && NLevel >= kLevelCap;
    if (capped)
        LocalText::Set(TxtCond, "MAX");
    else if (NCondKind == kMoney)
        LocalText::Set(TxtCond, "{} MONEY", {ClsComFun::WholeText(NCond, true)});
    else if (NCondKind == kDiamonds)
        LocalText::Set(TxtCond, "{} DIAMONDS", {ClsComFun::WholeText(NCond, true)});
    else
        LocalText::Set(TxtCond, "FREE");
}

}  // namespace starsail
