// HTTPS requests on worker threads whose answers wait in a queue until the frame loop takes
// them: the workers touch nothing but their own request and the queue, so no game state is ever
// changed off the main thread. Dropping the object abandons what is in flight and waits for the
// workers to notice (about a second at most).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/HttpsGet.h"

namespace starsail::services {

class BackgroundRequests final {
  public:
    BackgroundRequests() = default;
    BackgroundRequests(const BackgroundRequests&) = delete;
    BackgroundRequests& operator=(const BackgroundRequests&) = delete;
    ~BackgroundRequests();

    // Sends `request` on a new worker thread; call from the main thread.
    void Start(HttpsRequest request);
    // Moves the answers that have come into `out` (in the order they came); false when none.
    bool Take(std::vector<HttpsAnswer>& out);
    // Requests started and not yet taken.
    size_t pending() const;

  private:
    struct Job {
        HttpsRequest request;
        std::thread worker;
        std::atomic<bool> done{false};
    };

    std::atomic<bool> cancel_{false};
    mutable std::mutex mutex_;
    std::vector<HttpsAnswer> answers_;        // guarded by mutex_
    std::vector<std::unique_ptr<Job>> jobs_;  // main thread only
};

}  // namespace starsail::services
