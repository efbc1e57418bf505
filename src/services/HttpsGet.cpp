#include "services/HttpsGet.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace starsail::services {

namespace {

struct Transfer {
    const HttpsRequest* request = nullptr;
    std::string body;
    bool tooLarge = false;
    std::string caError;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->request->maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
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
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
    int added = 0;
    while (X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1) ++added;
        X509_free(cert);
    }
    std::fclose(f);
    if (added == 0) {
        t->caError = "no certificate in the trust anchor " + t->request->caFile;
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

void HttpsInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpsAnswer HttpsGet(const HttpsRequest& request) {
    HttpsInit();
    HttpsAnswer answer;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        answer.error = "cannot start a transfer";
        return answer;
    }
    Transfer t;
    t.request = &request;
    char curlError[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // No signals from a worker thread (time-outs of name look-ups included).
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "starsail");
    if (!request.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, AddTrustAnchors);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &t);
    }

    const CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    if (rc != CURLE_OK) {
        if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            answer.error = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        else if (!t.caError.empty())
            answer.error = t.caError;
        else
            answer.error = curlError[0] ? curlError : curl_easy_strerror(rc);
        return answer;
    }
    if (answer.status != 200) {
        answer.error = "HTTP status " + std::to_string(answer.status);
        return answer;
    }
    answer.ok = true;
    answer.body = std::move(t.body);
    return answer;
}

}  // namespace starsail::services
