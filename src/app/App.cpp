#include "app/App.h"

#include <cstdio>

namespace starsail::app {

int Main(int, char**) {
    std::puts("starsail");
    return 0;
}

}  // namespace starsail::app
