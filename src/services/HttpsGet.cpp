/*
 * Performs one blocking GET through a libcurl that is loaded at run time. LoadCurl() fills a table
 * of function pointers once, HttpsInit() runs the library's global set-up once, and HttpsGet()
 * sets up a handle whose callbacks all share one Transfer. The callbacks cap the body, watch the
 * cancel flag and add trust anchors, and leave their reasons in the Transfer, from which
 * HttpsGet() builds the error text.
 */
#include "services/HttpsGet.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace starsail::services {

namespace {

#define STARSAIL_STRINGIFY2(x) #x
// Two steps are needed so that the argument is expanded before it is quoted; with # alone the
// library name would contain the macro's name instead of its value.
#define STARSAIL_STRINGIFY(x) STARSAIL_STRINGIFY2(x)

// libcurl and its two dozen libraries are loaded when the first request is made rather than
// when the game starts: most runs make none, and binding them cost every start-up some
// milliseconds. The library's interface has kept this name since 2006.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    // From the TLS library libcurl brought in, for the extra trust anchors.
    decltype(&SSL_CTX_get_cert_store) ssl_ctx_get_cert_store = nullptr;
    std::string error;  // why it could not be loaded; empty when it was
};

template <class F>
bool Bind(void* lib, const char* name, F& out) {
    // The type comes from the pointer being filled, which is declared from the library's own
    // header, so each name must be bound to the member of the same function.
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

const Curl& LoadCurl() {
    // A local static is initialised once even when several workers arrive together. A failed load
    // is kept too: later requests get the same error without another try.
    static const Curl curl = [] {
        Curl c;
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            c.error = std::string("cannot load libcurl (") + dlerror() + ")";
            return c;
        }
        // Loaded as libcurl's own dependency: this finds that copy.
        void* ssl =
            dlopen("libssl.so." STARSAIL_STRINGIFY(OPENSSL_SHLIB_VERSION), RTLD_NOW | RTLD_LOCAL);
        // The chain stops at the first function not found, leaving the later pointers null, so
        // nothing in the table may be called unless error is empty.
        const bool all = Bind(lib, "curl_global_init", c.global_init) &&
                         Bind(lib, "curl_easy_init", c.easy_init) &&
                         Bind(lib, "curl_easy_setopt", c.easy_setopt) &&
                         Bind(lib, "curl_easy_perform", c.easy_perform) &&
                         Bind(lib, "curl_easy_getinfo", c.easy_getinfo) &&
                         Bind(lib, "curl_easy_strerror", c.easy_strerror) &&
                         Bind(lib, "curl_easy_cleanup", c.easy_cleanup) && ssl &&
                         Bind(ssl, "SSL_CTX_get_cert_store", c.ssl_ctx_get_cert_store);
        if (!all) c.error = "libcurl or its TLS library lacks a function this game uses";
        return c;
    }();
    return curl;
}

struct Transfer {
    const HttpsRequest* request = nullptr;
    std::string body;
    bool tooLarge = false;
    std::string caError;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the cap: with 4000 bytes held and a
    // cap of 4096, a piece of 200 is refused whole.
    if (t->body.size() + n > t->request->maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // Any value other than 0 makes curl abandon the transfer; a request without a cancel flag runs
    // until it ends or times out.
    return (t->request->cancel && t->request->cancel->load()) ? 1 : 0;
}

// Adds the extra trust anchors to the store curl has already filled from the system's.
CURLcode AddTrustAnchors(CURL*, void* sslCtx, void* user) {
    auto* t = static_cast<Transfer*>(user);
    FILE* f = std::fopen(t->request->caFile.c_str(), "rb");
    if (!f) {
        t->caError = "cannot read the trust anchor " + t->request->caFile;
        return CURLE_SSL_CACERT_BADFILE;
    }
    X509_STORE* store = LoadCurl().ssl_ctx_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
    int added = 0;
    // The file may hold several certificates in a row; reading stops at the end or at the first
    // one that cannot be parsed, and those added before it stay.
    while (X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1) ++added;
        // The store takes its own reference to a certificate, so ours is released whether or not
        // it was added.
        X509_free(cert);
    }
    std::fclose(f);
    // A configured file that yields nothing fails the connection, rather than going on with the
    // system's anchors alone.
    if (added == 0) {
        t->caError = "no certificate in the trust anchor " + t->request->caFile;
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

struct CurlDeleter {
    void operator()(CURL* c) const { LoadCurl().easy_cleanup(c); }
};

}  // namespace

void HttpsInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        // When loading failed the pointers may be null, so the set-up is skipped and HttpsGet()
        // reports the error.
        if (const Curl& curl = LoadCurl(); curl.error.empty())
            curl.global_init(CURL_GLOBAL_DEFAULT);
    });
}

HttpsAnswer HttpsGet(const HttpsRequest& request) {
    HttpsInit();
    HttpsAnswer answer;
    const Curl& api = LoadCurl();
    if (!api.error.empty()) {
        answer.error = api.error;
        return answer;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(api.easy_init());
    if (!curl) {
        answer.error = "cannot start a transfer";
        return answer;
    }
    Transfer t;
    t.request = &request;
    char curlError[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    api.easy_setopt(c, CURLOPT_URL, request.url.c_str());
    api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    api.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // One redirect is followed; a second makes the transfer fail instead of returning the
    // redirect's own answer.
    api.easy_setopt(c, CURLOPT_MAXREDIRS, 1L);
    api.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    api.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    api.easy_setopt(c, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // No signals from a worker thread (time-outs of name look-ups included).
    api.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // This refuses a body whose announced length is too large; OnBody counts what really arrives,
    // which also covers answers that announce no length.
    api.easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    api.easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    api.easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // Progress calls are off by default; without this line OnProgress would not run and cancel
    // would have no effect.
    api.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api.easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    api.easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);
    api.easy_setopt(c, CURLOPT_USERAGENT, "starsail");
    if (!request.caFile.empty()) {
        api.easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, AddTrustAnchors);
        api.easy_setopt(c, CURLOPT_SSL_CTX_DATA, &t);
    }

    const CURLcode rc = api.easy_perform(c);
    // Read before the result is checked, so a failed answer can still carry a status: a body over
    // the cap may come with status 200 and ok false.
    api.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    if (rc != CURLE_OK) {
        // Our own reasons go first, because curl would only speak of a write error or a bad
        // certificate file. Its detailed message comes next, and the general text for the code
        // when that message is empty.
        if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            answer.error = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        else if (!t.caError.empty())
            answer.error = t.caError;
        else
            answer.error = curlError[0] ? curlError : api.easy_strerror(rc);
        return answer;
    }
    // Other successes such as 204 count as failures too, and their body is dropped.
    if (answer.status != 200) {
        answer.error = "HTTP status " + std::to_string(answer.status);
        return answer;
    }
    answer.ok = true;
    answer.body = std::move(t.body);
    return answer;
}

}  // namespace starsail::services
