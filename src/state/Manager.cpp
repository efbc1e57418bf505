/*
 * Reports each absent manager class once through the error log, after ExpectEveryManager has
 * switched reporting on. The set of names already reported is emptied by that same call, so a new
 * scene starts afresh.
 */
#include "state/Manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "state/LogMgr.h"

namespace starsail {

namespace {

bool everyManagerExpected = false;

std::set<std::string>& Reported() {
    static std::set<std::string> names;
    return names;
}

// "starsail::WaveNew" from the mangled name, without the namespace.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : type.name();
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

void ReportMissingManager(const std::type_info& type) {
    if (!everyManagerExpected) return;
    const std::string name = ClassName(type);
    // insert both tests and records the name, so a repeated request ends here.
    if (!Reported().insert(name).second) return;
    LogMgr::ShowLog("Manager::Get=the scene has no " + name, true, 1);
}

void ExpectEveryManager() {
    everyManagerExpected = true;
    Reported().clear();
}

}  // namespace starsail
