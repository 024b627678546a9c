// Fetching a recipe page by its address, against loopback servers
// (url_server.py: one http, one https with a self-signed certificate), so no
// test needs the internet.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "exchange/command_fixture.h"
#include "exchange/url_fetch.h"
#include "support/outside_tools.h"
#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

// The two servers, in a python3 process of ours that ends when its
// standard input closes.
struct LoopbackServers {
  // Stays -1 when no process was started, and the destructor then has nothing to stop.
  pid_t pid = -1;
  // The write end of the server's standard input, kept open as long as the servers are needed.
  int input = -1;
  int httpPort = 0, httpsPort = 0;
  // Empty when both servers are ready; otherwise the reason, which SERVERS_OR_SKIP shows.
  std::string error;

  LoopbackServers() {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) {
      error = "python3 is not installed";
      return;
    }
    // In each pair [0] is read and [1] written: "in" carries to the server, "out" brings its port
    // numbers back.
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
      error = "no pipe";
      return;
    }
    // Made before the fork, so that the child has only system calls to do before python3 takes
    // over.
    const std::string script = (SourcePath("tests/exchange/url_server.py")).string();
    pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // If the child kept this write end, its own standard input would never reach its end, even
      // after the test closes its side.
      close(in[1]);
      close(out[0]);
      execlp("python3", "python3", script.c_str(), static_cast<char*>(nullptr));
      // Reached only when python3 cannot be run. _exit leaves the test program's exit handlers and
      // buffered output alone in the child.
      _exit(127);
    }
    close(in[0]);
    // With our copy of the write end closed, a server that dies early gives end of file below, and
    // the read does not wait for ever.
    close(out[1]);
    input = in[1];
    FILE* lines = fdopen(out[0], "r");
    // Waits for the line the server prints once it has its ports, such as "http 40001 https
    // 40002". Two numbers read means both are up.
    if (!lines || std::fscanf(lines, "http %d https %d", &httpPort, &httpsPort) != 2) error = "the servers did not start";
    if (lines) std::fclose(lines);
  }
  // Closes the input, sends SIGTERM, then waits, so that no finished child is left behind.
  ~LoopbackServers() {
    if (input >= 0) close(input);
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  std::string Http(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(httpPort) + path; }
  std::string Https(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(httpsPort) + path;
  }
};

// Use it at the top level of a test body: FAIL and GTEST_SKIP return from the function they stand
// in, and the servers must live until the test ends. A machine without python3 skips the test, but
// under CI that is a failure.
#define SERVERS_OR_SKIP(servers)       \
  LoopbackServers servers;             \
  if (!servers.error.empty()) {        \
    if (UnderCi()) FAIL() << servers.error; \
    GTEST_SKIP() << servers.error;     \
  }

// The test server's certificate, trusted for the tests that need a secure
// server to answer.
FetchLimits TrustingTheTestServer() {
  FetchLimits limits;
  limits.ExtraCaFile = (SourcePath("tests/exchange/fixtures/tls/cert.pem")).string();
  return limits;
}

TEST(UrlFetch, WhatIsAnAddress) {
  EXPECT_TRUE(IsUrl("http://example.org/x"));
  EXPECT_TRUE(IsUrl("HTTPS://example.org/x"));
  EXPECT_FALSE(IsUrl("ftp://example.org/x"));
  EXPECT_FALSE(IsUrl("file:///etc/passwd"));
  EXPECT_FALSE(IsUrl("recipes/http-notes.txt"));
  // Refused for its scheme alone, so this test needs no servers.
  EXPECT_EQ(FetchUrl("file:///etc/hostname").Error, "only http and https addresses are read");
}

TEST(UrlFetch, EachOutcomeAndItsMessage) {
  SERVERS_OR_SKIP(servers);
  const FetchLimits trusting = TrustingTheTestServer();
  FetchLimits quick = DefaultFetchLimits;
  quick.TimeoutSeconds = 1;
  // Each row is one fetch. The number in /redirect/ is one less than the redirects it causes: 4
  // gives five, which are followed, and 5 gives the sixth, which is refused.
  struct Case {
    const char* what;
    std::string url;
    FetchLimits limits;
    const char* error;  // "" for a page that came
  } cases[] = {
      {"a page", servers.Http("/recipe.html"), DefaultFetchLimits, ""},
      {"five redirects are followed", servers.Http("/redirect/4"), DefaultFetchLimits, ""},
      {"the sixth is not", servers.Http("/redirect/5"), DefaultFetchLimits, "more than 5 redirects, not followed"},
      {"a missing page names its status", servers.Http("/nothing"), DefaultFetchLimits,
       "the server answered HTTP 404 (not found)"},
      {"a self-signed certificate is refused", servers.Https("/recipe.html"), DefaultFetchLimits,
       "the server's certificate is not trusted"},
      {"a trusted secure server answers", servers.Https("/recipe.html"), trusting, ""},
      {"up from http to https is followed", servers.Http("/to-https"), trusting, ""},
      {"down from https to http is not", servers.Https("/to-http"), trusting, "redirected from https to http://"},
      {"a redirect to another scheme is not", servers.Http("/to-ftp"), DefaultFetchLimits,
       "redirected to ftp://127.0.0.1/recipe.html, which is not an http or https address"},
      {"an endless page stops at the cap", servers.Http("/endless"), DefaultFetchLimits,
       "larger than 16 MB, not read"},
      {"a slow server times out", servers.Http("/slow"), quick, "no complete answer within 1 s"},
      {"a closed port", "http://127.0.0.1:1/recipe.html", DefaultFetchLimits, "the server cannot be reached"},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    FetchResult r = FetchUrl(c.url, c.limits);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (std::string(c.error).empty()) {
      EXPECT_EQ(r.Error, "") << c.what;
      EXPECT_NE(r.Body.find("Loopback Lentil Soup"), std::string::npos) << c.what;
      // After redirects the final address is that of the page reached, not the one asked for.
      EXPECT_NE(r.FinalUrl.find("/recipe.html"), std::string::npos) << c.what;
    } else {
      EXPECT_NE(r.Error.find(c.error), std::string::npos) << c.what << ": " << r.Error;
      // A failed fetch hands over no part of the page, even when much had arrived, as with the
      // endless one.
      EXPECT_TRUE(r.Body.empty()) << c.what;
    }
    // Not a timing check: a transfer that ignored its limits would hang here.
    EXPECT_LT(seconds, 15.0) << c.what;
  }
}

TEST(UrlFetch, TheUserAgentNamesTheProgram) {
  SERVERS_OR_SKIP(servers);
  FetchResult r = FetchUrl(servers.Http("/agent"));
  ASSERT_EQ(r.Error, "");
  // The server answers /agent with the user agent it was sent, so the body shows what really went
  // out.
  EXPECT_EQ(r.Body, FetchUserAgent());
  EXPECT_EQ(r.Body.rfind("calvorna-exchange/", 0), 0u) << r.Body;
}

class UrlImportTest : public CommandTest {};

TEST_F(UrlImportTest, ImportsAPageByItsAddressAndReportsAFailureClearly) {
  SERVERS_OR_SKIP(servers);
  PutSmallBook();
  Install();
  const std::string url = servers.Http("/recipe.html");
  CommandResult r = RunCommand({"import", url});
  EXPECT_EQ(r.code, 0) << r.err;
  // The address stands where a file's path would, followed by the line, here 2. The small book
  // fills slot 1, so the page goes to slot 2.
  EXPECT_NE(r.out.find(url + ":2: slot 2 LOOPBACK LENTIL SOUP"), std::string::npos) << r.out;

  const std::string missing = servers.Http("/gone");
  CommandResult bad = RunCommand({"import", missing});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("calvorna import: " + missing + ": the server answered HTTP 404 (not found)"),
            std::string::npos)
      << bad.err;
}

}  // namespace
