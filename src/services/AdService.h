// The advertising service as the game sees it: whether the platform has one, starting it with the
// game's identifier, whether a placement has a video ready, and showing one with a callback for
// its outcome. ClsVideoAD is its only caller; a provider implements it.
#pragma once

#include <functional>
#include <string>

namespace starsail {

enum class AdResult {
    Finished,  // watched to the end
    Skipped,   // closed before the end
    Failed,    // could not be shown
};

class AdService {
  public:
    virtual ~AdService() = default;

    // Whether this platform can show adverts at all.
    virtual bool supported() const = 0;
    // Starts the service for `gameId`; an empty identifier leaves it off (nothing is ever ready).
    virtual void initialise(const std::string& gameId, bool testMode) = 0;
    // Whether `placement` can be shown now.
    virtual bool ready(const std::string& placement) const = 0;
    // Shows `placement`; `onResult` is called once, from the frame loop, when it is over.
    virtual void show(const std::string& placement, std::function<void(AdResult)> onResult) = 0;
};

}  // namespace starsail
