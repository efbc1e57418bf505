// The version comparison, the published value's forms, and the HTTPS request against a local
// server with certificates the test makes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "services/HttpsGet.h"
#include "services/VersionRule.h"
#include "support/TlsTestServer.h"

namespace starsail::services {
namespace {

using starsail::testing::TestCert;
using starsail::testing::TlsTestServer;

// Each row gives the running version, the published one and the offer expected. The major part is
// compared first, and the minor part counts only when the majors are equal: 1.9.0 against 2.0.0 is
// Major although 0 is below 9, and 2.3.0 against 2.1.0 is None. Same needs equal text once the
// local side is trimmed, so a blank before the published 1.2.3 gives None, as nothing in its parts
// is newer.
TEST(VersionRule, ComparesThePublishedVersionWithTheRunningOne) {
    struct Case {
        const char* local;
        const char* remote;
        VersionOffer want;
    } cases[] = {
        {"1.2.3", "1.2.3", VersionOffer::Same},
        {" 1.2.3 ", "1.2.3", VersionOffer::Same},  // the local text is trimmed
        {"1.2.3", " 1.2.3", VersionOffer::None},   // the published one is not
        {"1.2.3", "1.2.9", VersionOffer::None},    // third parts never offer
        {"1.2.3", "1.3.0", VersionOffer::Minor},
        {"1.9.0", "2.0.0", VersionOffer::Major},
        {"1.9.0", "10.0.0", VersionOffer::Major},  // numbers, not text
        {"2.0.0", "1.5.0", VersionOffer::None},    // older major: no "update" to an older version
        {"2.3.0", "2.1.0", VersionOffer::None},
        {"1.2.3", "1.2", VersionOffer::None},  // fewer than three parts
        {"1.2", "1.3.0", VersionOffer::None},
        {"1.2.3", "x.3.0", VersionOffer::None},  // a part that is not an integer
        {"1.2.3", "1.x.0", VersionOffer::None},
        {"1.2.3", "1.3.x", VersionOffer::Minor},  // the third part decides nothing
        {"0.1.0", "-1.x.0", VersionOffer::None},
        {"0.1.0", "9.9.9.9.9", VersionOffer::Major},
        {"1.2.3", "99999999999999999999.0.0", VersionOffer::None},  // beyond any integer
        {"1.2.3", "", VersionOffer::None},
        {"1.2.3", "1..3", VersionOffer::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersions(c.local, c.remote), c.want) << c.local << " against " << c.remote;
}

// A JSON string loses its quotes and any white space around it; a number comes back as its own
// text, so 1.5 stays "1.5".
TEST(VersionRule, PublishedValueIsAJsonStringOrNumber) {
    EXPECT_EQ(PublishedVersionText("\"1.2.3\""), "1.2.3");
    EXPECT_EQ(PublishedVersionText(" \"1.2.3\"\n"), "1.2.3");
    EXPECT_EQ(PublishedVersionText("2"), "2");
    EXPECT_EQ(PublishedVersionText("1.5"), "1.5");
    // Two kinds are refused: valid JSON of another type, such as null or an object that holds the
    // version, and text that is not JSON, such as 1.2.3 without quotes, an empty body or a string
    // that never closes.
    for (const char* bad :
         {"null", "{\"PVersion\":\"1.2.3\"}", "[\"1.2.3\"]", "true", "1.2.3", "", "\"1.2"})
        EXPECT_THROW(PublishedVersionText(bad), std::runtime_error) << bad;
}

// Each test gets its own authority certificate, written to a file that Request names, so a server
// using local_ is accepted without changing the certificates of the machine.
class HttpsGetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("starsail-https-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        caFile_ = (dir_ / "ca.pem").string();
        ca_.WritePem(caFile_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // With trust false no authority file is named, so nothing vouches for a certificate signed by
    // ca_. The limits are short so that a server that stalls ends the request soon.
    HttpsRequest Request(const std::string& url, bool trust = true) const {
        HttpsRequest r;
        r.url = url;
        if (trust) r.caFile = caFile_;
        r.connectTimeoutMs = 1000;
        r.totalTimeoutMs = 1500;
        return r;
    }

    // ca_ must stay declared before local_: members are built in declaration order, and local_ is
    // made from &ca_.
    TestCert ca_ = TestCert::Make("starsail test authority", nullptr, nullptr, 1);
    TestCert local_ = TestCert::Make("127.0.0.1", &ca_, "DNS:localhost,IP:127.0.0.1", 2);
    std::filesystem::path dir_;
    std::string caFile_;
};

TEST_F(HttpsGetTest, TrustedServerAnswersWithItsBody) {
    // /once is one hop from the file and /twice is two, since it leads to /once first.
    TlsTestServer server(local_, [](const std::string& path) {
        if (path == "/a/PVersion.json") return TlsTestServer::Answer{200, "\"1.2.3\""};
        if (path == "/once") return TlsTestServer::Answer{302, "", "/a/PVersion.json"};
        if (path == "/twice") return TlsTestServer::Answer{302, "", "/once"};
        return TlsTestServer::Answer{404, "null"};
    });
    auto a = HttpsGet(Request(server.url() + "/a/PVersion.json"));
    EXPECT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.body, "\"1.2.3\"");

    a = HttpsGet(Request(server.url() + "/once"));
    EXPECT_TRUE(a.ok) << "one redirect is followed: " << a.error;
    EXPECT_EQ(a.body, "\"1.2.3\"");

    a = HttpsGet(Request(server.url() + "/twice"));
    EXPECT_FALSE(a.ok) << "a second redirect is not followed";

    a = HttpsGet(Request(server.url() + "/missing"));
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.status, 404);
    EXPECT_NE(a.error.find("404"), std::string::npos);
}

TEST_F(HttpsGetTest, EveryFailureIsAnAnswerWithAReasonAndNoneHangs) {
    // Signed by the same authority as local_, so the host name is the only thing left to object
    // to.
    const TestCert otherHost = TestCert::Make("other.example", &ca_, "DNS:other.example", 3);
    // With its two quotes the body is 5002 bytes, past the limit of 4096.
    const auto big = std::string(5000, '1');
    using Style = TlsTestServer::Style;
    struct Case {
        const char* what;
        const TestCert* cert;
        bool trust;
        TlsTestServer::Answer answer;
        const char* reason;  // a piece of the error text
    } cases[] = {
        {"untrusted certificate", &local_, false, {200, "\"1.2.3\""}, "certificate"},
        {"certificate for another host", &otherHost, true, {200, "\"1.2.3\""}, "127.0.0.1"},
        {"body too large", &local_, true, {200, "\"" + big + "\""}, "larger than 4096"},
        {"endless body", &local_, true, {200, "", "", Style::Endless}, "larger than 4096"},
        {"answer that never comes", &local_, true, {200, "", "", Style::Never}, "timed out"},
        {"answer byte by byte",
         &local_,
         true,
         {200, "\"1.2.3\"", "", Style::ByteByByte, 400},
         "timed out"},
    };
    for (const auto& c : cases) {
        TlsTestServer server(*c.cert, [&](const std::string&) { return c.answer; });
        const auto start = std::chrono::steady_clock::now();
        const auto a = HttpsGet(Request(server.url() + "/PVersion.json", c.trust));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(a.ok) << c.what;
        EXPECT_NE(a.error.find(c.reason), std::string::npos) << c.what << ": " << a.error;
        // Some of these answers deliver bytes before they fail; none of those may be handed back.
        EXPECT_TRUE(a.body.empty()) << c.what;
        // 3 seconds is twice the total limit set in Request, which leaves room for a slow machine.
        EXPECT_LT(seconds, 3.0) << c.what << " held the request up";
    }

    const auto down =
        HttpsGet(Request("https://127.0.0.1:" + std::to_string(TlsTestServer::ClosedPort())));
    EXPECT_FALSE(down.ok);
    EXPECT_FALSE(down.error.empty());

    const auto plain = HttpsGet(Request("http://127.0.0.1:1/PVersion.json"));
    EXPECT_FALSE(plain.ok) << "plain HTTP is refused";

    // The server started below is up and has a good certificate, so the absent authority file is
    // the one cause of failure, and the error has to name it. The address given here is replaced
    // once the server's own is known.
    auto noAnchor = Request("https://127.0.0.1:1/PVersion.json");
    noAnchor.caFile = (dir_ / "missing.pem").string();
    TlsTestServer server(local_, [](const std::string&) {
        return TlsTestServer::Answer{200, "\"1\""};
    });
    noAnchor.url = server.url() + "/PVersion.json";
    const auto a = HttpsGet(noAnchor);
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.error.find("missing.pem"), std::string::npos) << a.error;
}

}  // namespace
}  // namespace starsail::services
