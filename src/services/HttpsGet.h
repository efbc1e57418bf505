// One HTTPS GET with libcurl, bounded in every way a hostile or broken server could stretch it:
// HTTPS only (a redirect too), peer and host always verified against the system's store plus an
// optional extra trust anchor, short connect and total time-outs, at most one redirect, a capped
// body, and a way to abandon it from another thread. Blocking: call it on a worker thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace starsail::services {

struct HttpsRequest {
    std::string url;
    // A PEM file of extra trusted certificates, added to the system's store; empty: none.
    std::string caFile;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    size_t maxBodyBytes = 4096;
    // Set from another thread to abandon the transfer (it ends within about a second).
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpsAnswer {
    bool ok = false;    // a 200 answer with a body within the cap
    long status = 0;    // the HTTP status, 0 when none came
    std::string body;   // the body when ok
    std::string error;  // why not, when not ok
};

// Makes libcurl ready for threads; call once on the main thread before the first request (the
// first call does the work, later ones nothing).
void HttpsInit();

HttpsAnswer HttpsGet(const HttpsRequest& request);

}  // namespace starsail::services
