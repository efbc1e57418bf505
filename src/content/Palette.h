// The colours of the game: dark space, a cyan ship, warm enemies, gold money.
#pragma once

#include "engine/core/Math.h"

namespace starsail::content {

struct Palette {
    static constexpr engine::Color kSpaceDeep = engine::Color::Hex(0x05081E);
    static constexpr engine::Color kSpace = engine::Color::Hex(0x0B1030);
    static constexpr engine::Color kPanel = engine::Color::Hex(0x101838, 0.85f);
    static constexpr engine::Color kPanelBorder = engine::Color::Hex(0x6FA8DC, 0.9f);
    static constexpr engine::Color kButton = engine::Color::Hex(0x14305A, 0.95f);
    static constexpr engine::Color kButtonBorder = engine::Color::Hex(0x7FE7FF);
    static constexpr engine::Color kAccent = engine::Color::Hex(0x4FE3FF);
    static constexpr engine::Color kText = engine::Color::Hex(0xE8F1FF);
    static constexpr engine::Color kTextDim = engine::Color::Hex(0x9FB3D9);
    static constexpr engine::Color kGold = engine::Color::Hex(0xFFC94A);
    static constexpr engine::Color kTitanium = engine::Color::Hex(0xA9C8E8);
    static constexpr engine::Color kDiamond = engine::Color::Hex(0xFFE3F1);
    static constexpr engine::Color kEnemy = engine::Color::Hex(0xFF6A3D);
    static constexpr engine::Color kDim = engine::Color::Hex(0x000000, 0.72f);
    // A pop-up's panel: nearly opaque, so nothing behind it mixes with its text.
    static constexpr engine::Color kPopupPanel = engine::Color::Hex(0x0E1530, 0.97f);
};

}  // namespace starsail::content
