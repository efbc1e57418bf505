// The value records of the hangar lists and the item list. The managers that own the lists alias
// these types; the save files store them member by member in the order of their Fields visitor.
#pragma once

#include <cstdint>
#include <string_view>

namespace starsail {

// One ship part: its level, its effect now and after the next level-up, and the costs of that
// level-up.
struct struShipPartsList {
    static constexpr std::string_view TypeName = "ClsShipMgr+struShipPartsList";
    int32_t Kind = 0;
    int32_t Level = 0;
    double Value1 = 0;
    double Value2 = 0;
    int32_t CondKind1 = 0;
    double Cond1 = 0;
    int32_t CondKind2 = 0;
    double Cond2 = 0;
    float PosX = 0;
    float PosY = 0;
    bool isLock = false;
    int32_t WeaponIdx = 0;

    template <class F>
    void Fields(F&& f) {
        f("Kind", Kind);
        f("Level", Level);
        f("Value1", Value1);
        f("Value2", Value2);
        f("CondKind1", CondKind1);
        f("Cond1", Cond1);
        f("CondKind2", CondKind2);
        f("Cond2", Cond2);
        f("PosX", PosX);
        f("PosY", PosY);
        f("isLock", isLock);
        f("WeaponIdx", WeaponIdx);
    }
    template <class F>
    void Fields(F&& f) const {
        const_cast<struShipPartsList*>(this)->Fields(
            [&f](const char* name, const auto& v) { f(name, v); });
    }
    bool operator==(const struShipPartsList&) const = default;
};

// One weapon: level, damage now and after the next level-up, and the costs of that level-up.
struct struWeaponList {
    static constexpr std::string_view TypeName = "ClsShipMgr+struWeaponList";
    int32_t Kind = 0;
    int32_t Level = 0;
    double Value1 = 0;
    double Value2 = 0;
    int32_t CondKind1 = 0;
    double Cond1 = 0;
    int32_t CondKind2 = 0;
    double Cond2 = 0;
    float Rate = 0;
    float PosX = 0;
    float PosY = 0;

    template <class F>
    void Fields(F&& f) {
        f("Kind", Kind);
        f("Level", Level);
        f("Value1", Value1);
        f("Value2", Value2);
        f("CondKind1", CondKind1);
        f("Cond1", Cond1);
        f("CondKind2", CondKind2);
        f("Cond2", Cond2);
        f("Rate", Rate);
        f("PosX", PosX);
        f("PosY", PosY);
    }
    template <class F>
    void Fields(F&& f) const {
        const_cast<struWeaponList*>(this)->Fields(
            [&f](const char* name, const auto& v) { f(name, v); });
    }
    bool operator==(const struWeaponList&) const = default;
};

// One item: how often it was used, its value, and the price of the next use.
struct struItemList {
    static constexpr std::string_view TypeName = "struItemList";
    int32_t Kind = 0;
    int32_t Level = 0;
    double Value = 0;
    int32_t CondKind = 0;
    double Cond = 0;
    int32_t CoolTime = 0;

    template <class F>
    void Fields(F&& f) {
        f("Kind", Kind);
        f("Level", Level);
        f("Value", Value);
        f("CondKind", CondKind);
        f("Cond", Cond);
        f("CoolTime", CoolTime);
    }
    template <class F>
    void Fields(F&& f) const {
        const_cast<struItemList*>(this)->Fields(
            [&f](const char* name, const auto& v) { f(name, v); });
    }
    bool operator==(const struItemList&) const = default;
};

}  // namespace starsail
