// The enabled components of one kind in one scene, for the renderers and the event system.
// Components join in OnEnable and leave in OnDisable; a destroyed scene disables every
// component, so a list never holds a pointer into a dead scene.
#pragma once

#include <algorithm>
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

  private:
    static std::unordered_map<const Scene*, std::vector<T*>>& Lists() {
        static std::unordered_map<const Scene*, std::vector<T*>> lists;
        return lists;
    }
};

}  // namespace engine
