// The list panel of an endless mode: its six best results, one row per record slot, and the
// button that starts the mode.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/ClsData.h"
#include "state/Manager.h"

namespace starsail {

class ClsEndLess final : public Manager<ClsEndLess> {
  public:
    static constexpr int kRows = 6;

    // Text objects of the panel (each carries an engine Text); any may be null.
    engine::GameObject* Msg_ = nullptr;
    engine::GameObject* Title_ = nullptr;  // names the mode the panel shows
    std::array<engine::GameObject*, kRows> Wave_{};
    std::array<engine::GameObject*, kRows> Rank_{};
    std::array<engine::GameObject*, kRows> RankDate_{};
    int32_t EndLessKind = 1;  // whose records the panel shows: 1 endless, 2 endless 2

    void Awake() override;

    // Fills the panel from the records of endless (SetEndLessData) or endless 2.
    void SetEndLessData();
    void SetEndLessData2();
    // The panel's start button: starts the mode the panel shows, unless a game runs or is about
    // to start.
    void OnClick();

    // The three texts of one record slot (rank from 1).
    struct Row {
        std::string wave, kills, date;
    };
    static Row RowText(int rank, const ClsData::EndLessStru& record);

  private:
    void Fill(const std::vector<ClsData::EndLessStru>& records, int langIdx, const char* title);
};

}  // namespace starsail
