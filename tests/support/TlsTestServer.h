// A small HTTPS server on 127.0.0.1 for tests, with a certificate authority and server
// certificates it makes itself. Each connection runs on its own thread and is answered by the
// test's route function, which may also ask for slow, endless or missing answers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace starsail::testing {

// A key and its certificate.
struct TestCert {
    // Both pointers are owned and freed by the destructor; they are null after a move.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    TestCert() = default;
    TestCert(const TestCert&) = delete;
    TestCert& operator=(const TestCert&) = delete;
    TestCert(TestCert&& o) noexcept : key(o.key), cert(o.cert) {
        // Without this both objects would free the same key and certificate. The free functions
        // accept null.
        o.key = nullptr, o.cert = nullptr;
    }
    ~TestCert() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    // Writes the certificate as PEM to `path`.
    void WritePem(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || PEM_write_X509(f, cert) != 1) throw std::runtime_error("cannot write " + path);
        std::fclose(f);
    }

    // Adds one extension, its value given in OpenSSL's configuration text. The context names
    // issuer and subject, from which values such as "hash" and "keyid" are worked out.
    static void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) throw std::runtime_error("bad certificate extension");
        // The certificate takes a copy, appended at the end (-1), so the extension made here still
        // has to be freed.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }

    // A certificate authority (`issuer` null) or a server certificate for `altNames`
    // ("DNS:localhost,IP:127.0.0.1") signed by `issuer`.
    static TestCert Make(const char* commonName, const TestCert* issuer, const char* altNames,
                         long serial) {
        TestCert c;
        c.key = EVP_EC_gen("P-256");
        c.cert = X509_new();
        if (!c.key || !c.cert) throw std::runtime_error("cannot make a key");
        // The version field counts from zero: 2 means X.509 v3, the version that has extensions.
        X509_set_version(c.cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(c.cert), serial);
        // Valid from an hour ago to a day ahead, so a slightly slow clock does not find it not yet
        // valid.
        X509_gmtime_adj(X509_getm_notBefore(c.cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(c.cert), 24 * 3600);
        X509_set_pubkey(c.cert, c.key);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(c.cert), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        // An authority is its own issuer. Its subject name must therefore be set before the issuer
        // name is copied from it.
        X509* issuerCert = issuer ? issuer->cert : c.cert;
        X509_set_issuer_name(c.cert, X509_get_subject_name(issuerCert));
        // Hashes the public key, so the key must be set by now. An authority gets this identifier
        // too, and "keyid:always" below reads it from the issuer when a server certificate is
        // made.
        AddExt(c.cert, issuerCert, NID_subject_key_identifier, "hash");
        if (!issuer) {
            AddExt(c.cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
            AddExt(c.cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
        } else {
            AddExt(c.cert, issuerCert, NID_authority_key_identifier, "keyid:always");
            AddExt(c.cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
            AddExt(c.cert, issuerCert, NID_ext_key_usage, "serverAuth");
            // The names and addresses a client checks the host it asked for against.
            AddExt(c.cert, issuerCert, NID_subject_alt_name, altNames);
        }
        // Signing comes last because the signature covers all the fields above. It returns the
        // signature's size, 0 on failure.
        if (X509_sign(c.cert, issuer ? issuer->key : c.key, EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign a certificate");
        return c;
    }
};

// One acceptor thread hands each connection to a thread of its own, and these live until the
// destructor joins them. The route runs on the connection threads, several at once if clients
// overlap, so whatever it shares with the test needs its own protection.
class TlsTestServer {
  public:
    enum class Style {
        Whole,       // the answer at once
        ByteByByte,  // one byte of the body every `byteDelayMs`
        Endless,     // headers, then body bytes without end
        Never,       // reads the request and never answers
    };
    struct Answer {
        // Not explicit, so a function returning an Answer can simply return 404.
        Answer(int status_ = 200, std::string body_ = {}, std::string location_ = {},
               Style style_ = Style::Whole, int byteDelayMs_ = 200)
            : status(status_),
              body(std::move(body_)),
              location(std::move(location_)),
              style(style_),
              byteDelayMs(byteDelayMs_) {}
        int status;
        std::string body;
        std::string location;  // a redirect's target path
        Style style;
        int byteDelayMs;
    };
    using Route = std::function<Answer(const std::string& path)>;

    TlsTestServer(const TestCert& serverCert, Route route) : route_(std::move(route)) {
        // A client that gives up mid-answer must not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
        // The context takes its own references to certificate and key, so the TestCert need not
        // outlive the constructor.
        ctx_ = SSL_CTX_new(TLS_server_method());
        if (!ctx_ || SSL_CTX_use_certificate(ctx_, serverCert.cert) != 1 ||
            SSL_CTX_use_PrivateKey(ctx_, serverCert.key) != 1)
            throw std::runtime_error("cannot set up the TLS server");
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname then reads back.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot listen");
        port_ = ntohs(addr.sin_port);
        // Started last, as the thread uses the listening socket and the context straight away.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~TlsTestServer() {
        // The order matters: the flag lets the loops end, and once the acceptor is joined nobody
        // adds to connections_, so it can be walked without the lock. Socket and context go last
        // because the threads use them.
        stop_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listen_);
        SSL_CTX_free(ctx_);
    }

    int port() const { return port_; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
    // The paths asked for so far.
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

    // A port on which nothing listens (it was free a moment ago).
    static int ClosedPort() {
        // The socket is bound to a port of the system's choice but never listens, so after the
        // close a connection there finds no one.
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

  private:
    void AcceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit brings the loop back to stop_; a blocking accept could hold up the
            // destructor's join for ever.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Sleeps in steps of 10 ms so that a stop is noticed early, and returns false once the server
    // is stopping. Times round up: 25 ms takes three steps.
    bool Wait(int ms) {
        for (int waited = 0; waited < ms && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !stop_;
    }

    void Serve(int fd) {
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, fd);
        std::string request;
        // After a failed handshake the request stays empty, so no path is recorded and the
        // connection is just closed.
        if (SSL_accept(ssl) == 1) {
            char buf[1024];
            // Reads up to the blank line that ends the headers; a request body is not waited for.
            // The size limit stops a client that never sends that line.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
                int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, n);
            }
        }
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4,
        // "/a". With no space at all, sp1 + 1 wraps to 0 and the second search fails too.
        const size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
        if (sp1 != std::string::npos && sp2 != std::string::npos) {
            const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
            {
                // The path is recorded before the answer goes out, so a client that has its answer
                // finds the path in paths(). The lock ends before the route is called, so a slow
                // answer does not block other connections.
                std::lock_guard lock(mutex_);
                paths_.push_back(path);
            }
            Respond(ssl, route_(path));
        }
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(fd);
    }

    void Respond(SSL* ssl, const Answer& a) {
        auto send = [&](const std::string& s) {
            return SSL_write(ssl, s.data(), static_cast<int>(s.size())) > 0;
        };
        if (a.style == Style::Never) {
            // Holds the connection open without a byte until the server is destroyed, leaving the
            // client to its own timeout.
            while (Wait(50)) {
            }
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nConnection: close\r\n";
        if (!a.location.empty()) head += "Location: " + a.location + "\r\n";
        head += "Content-Type: application/json\r\n";
        // The other styles send no length, so there the body ends only when the connection closes,
        // as announced by "Connection: close".
        if (a.style == Style::Whole)
            head += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
        head += "\r\n";
        if (!send(head)) return;
        switch (a.style) {
            case Style::Whole:
                send(a.body);
                break;
            case Style::ByteByByte:
                // The wait comes before each byte: 5 bytes at 200 ms take at least a second. It
                // ends early if the server stops or the client has gone.
                for (char c : a.body)
                    if (!Wait(a.byteDelayMs) || !send(std::string(1, c))) return;
                break;
            case Style::Endless: {
                const std::string chunk(1024, '7');
                // Ends only when a write fails or the server stops.
                while (!stop_ && send(chunk)) {
                }
                break;
            }
            // Already dealt with before the headers.
            case Style::Never:
                break;
        }
    }

    Route route_;
    SSL_CTX* ctx_ = nullptr;
    int listen_ = -1;
    int port_ = 0;
    // Set by the destructor's thread and read by the acceptor and connection threads.
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    // Also guards paths_; mutable so that the const paths() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;  // guarded by mutex_ while the acceptor runs
    std::vector<std::string> paths_;
};

}  // namespace starsail::testing
