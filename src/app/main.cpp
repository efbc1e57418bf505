/*
 * Passes the process arguments to starsail::app::Main and returns its result.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return starsail::app::Main(argc, argv);
}
