/*
 * Hands the tapped tile's Kind to ClsExchMgr, if one exists.
 */
#include "progress/ClsExch.h"

#include "progress/ClsExchMgr.h"

namespace starsail {

void ClsExch::OnClick() {
    if (auto* exch = ClsExchMgr::Get()) exch->ExchSelectShow(Kind);
}

}  // namespace starsail
