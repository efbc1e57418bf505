#include "services/BackgroundRequests.h"

#include <algorithm>

namespace starsail::services {

BackgroundRequests::~BackgroundRequests() {
    cancel_ = true;
    for (auto& job : jobs_) job->worker.join();
}

void BackgroundRequests::Start(HttpsRequest request) {
    HttpsInit();
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->request.cancel = &cancel_;
    Job* j = job.get();
    job->worker = std::thread([this, j] {
        HttpsAnswer answer = HttpsGet(j->request);
        {
            std::lock_guard lock(mutex_);
            answers_.push_back(std::move(answer));
            // Under the lock, so that a job whose answer was taken is always seen as done.
            j->done = true;
        }
    });
    jobs_.push_back(std::move(job));
}

bool BackgroundRequests::Take(std::vector<HttpsAnswer>& out) {
    {
        std::lock_guard lock(mutex_);
        if (answers_.empty()) return false;
        for (auto& a : answers_) out.push_back(std::move(a));
        answers_.clear();
    }
    // The workers whose answers are in have ended or are about to: joining is short.
    auto finished = std::stable_partition(jobs_.begin(), jobs_.end(),
                                          [](const auto& job) { return !job->done.load(); });
    for (auto it = finished; it != jobs_.end(); ++it) (*it)->worker.join();
    jobs_.erase(finished, jobs_.end());
    return true;
}

size_t BackgroundRequests::pending() const {
    return jobs_.size();
}

}  // namespace starsail::services
