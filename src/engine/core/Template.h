// A named recipe for an object tree. Instantiate runs the builder and names the result
// `name + "(Clone)"`. Live objects are never cloned.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
