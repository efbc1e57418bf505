// The enabled components of one kind in one scene, for the renderers and the event system.
// Components join in OnEnable and leave in OnDisable; a destroyed scene disables every
// component, so a list never holds a pointer into a dead scene.
//
// Add and Remove keep the order of joining (cameras and canvases of equal depth draw in it) and
// cost a pass over the list. A kind whose readers sort the list by a total order of their own
// (sprite renderers: order, z, serial) uses Join and Leave instead: the component keeps its
// place in the list, and leaving moves the last one into it, so both take constant time.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

template <class T>
class SceneList final {
  public:
    static const std::vector<T*>& Of(const Scene& scene) {
        static const std::vector<T*> none;
        auto& lists = Lists();
        auto it = lists.find(&scene);
        return it == lists.end() ? none : it->second;
    }
    static void Add(const Scene& scene, T* item) {
        auto& v = Lists()[&scene];
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    // A scene's entry goes with its last component, so dead scenes leave nothing behind.
    static void Remove(const Scene& scene, T* item) {
        auto& lists = Lists();
        auto it = lists.find(&scene);
        if (it == lists.end()) return;
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), item), v.end());
        if (v.empty()) lists.erase(it);
    }

    static constexpr size_t kAbsent = ~size_t{0};
    // `place` is the component's own record of where it sits, kAbsent while it is out.
    static void Join(const Scene& scene, T* item, size_t& place) {
        if (place != kAbsent) return;
        auto& v = Lists()[&scene];
        place = v.size();
        v.push_back(item);
    }
    // `placeOf` finds the record of the item moved into the place left.
    template <class PlaceOf>
    static void Leave(const Scene& scene, [[maybe_unused]] T* item, size_t& place,
                      PlaceOf placeOf) {
        if (place == kAbsent) return;
        auto& lists = Lists();
        auto it = lists.find(&scene);
        if (it == lists.end()) return;
        auto& v = it->second;
        assert(place < v.size() && v[place] == item);
        T* last = v.back();
        v[place] = last;
        placeOf(*last) = place;
        v.pop_back();
        place = kAbsent;
        if (v.empty()) lists.erase(it);
    }

  private:
    static std::unordered_map<const Scene*, std::vector<T*>>& Lists() {
        static std::unordered_map<const Scene*, std::vector<T*>> lists;
        return lists;
    }
};

}  // namespace engine
