// Who may read the book: the Host rule on loopback, the token off it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/rig.h"
#include "web/web_guard.h"
#include "web/web_server.h"
#include "web_fixture.h"

namespace {

TEST(HostRule, LoopbackAnswersOnlyToItsOwnNamesAndPort) {
  // The fields are loopback, port and token. On loopback no token is set, so the Host header alone
  // decides.
  const AccessRules rules{true, 8080, ""};
  struct Case {
    const char* host;
    bool allowed;
  };
  // The header must match as a whole, port included. The longer names that merely begin with
  // localhost, the trailing blank and the trailing x would pass a comparison of beginnings only.
  const Case cases[] = {{"127.0.0.1:8080", true},    {"localhost:8080", true},       {"[::1]:8080", true},
                        {"127.0.0.1", false},        {"localhost", false},           {"127.0.0.1:8081", false},
                        {"evil.example:8080", false}, {"localhost.evil.example:8080", false},
                        {"", false},                 {"127.0.0.1:8080 ", false},     {"LOCALHOST:8080x", false}};
  for (const Case& c : cases) EXPECT_EQ(HostAllowed(rules, c.host), c.allowed) << c.host;
  EXPECT_EQ(CheckAccess(rules, "/", "evil.example:8080", "", {}), Access::WrongHost);
  // Static files are under the Host rule too, although the token rule below leaves them open.
  EXPECT_EQ(CheckAccess(rules, "/static/site.css", "evil.example:8080", "", {}), Access::WrongHost);
  EXPECT_EQ(CheckAccess(rules, "/", "localhost:8080", "", {}), Access::Allowed);
}

// The right token in the query gives TokenAccepted, while the cookie gives Allowed. The two are
// kept apart because the first has to be answered with a redirect that sets the cookie.
TEST(TokenRule, OffLoopbackEveryPageNeedsTheToken) {
  const std::string token = "0123456789abcdef0123456789abcdef";
  const AccessRules rules{false, 8080, token};
  const std::string cookie = std::string(TokenCookie) + "=" + token;
  struct Case {
    std::string path;
    std::string cookie;
    PageParams params;
    Access access;
  };
  // Near misses must fail: a token one character longer or shorter, an empty one, the right one
  // given twice, and a cookie whose name merely ends in the expected name. The cookie may stand
  // anywhere among others.
  const Case cases[] = {
      {"/", "", {}, Access::NeedsToken},
      {"/recipe/1", "other=1", {}, Access::NeedsToken},
      {"/static/site.css", "", {}, Access::Allowed},
      {"/static/manifest.webmanifest", "", {}, Access::Allowed},
      {"/", "", {{"token", token}}, Access::TokenAccepted},
      {"/", "", {{"token", token + "0"}}, Access::NeedsToken},
      {"/", "", {{"token", token.substr(0, 31)}}, Access::NeedsToken},
      {"/", "", {{"token", ""}}, Access::NeedsToken},
      {"/", "", {{"token", token}, {"token", token}}, Access::NeedsToken},
      {"/", cookie, {}, Access::Allowed},
      {"/plan", "a=b; " + cookie + "; c=d", {}, Access::Allowed},
      {"/", std::string(TokenCookie) + "=" + token.substr(1), {}, Access::NeedsToken},
      {"/", "x" + cookie, {}, Access::NeedsToken},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckAccess(rules, c.path, "192.168.1.5:8080", c.cookie, c.params), c.access)
        << c.path << " cookie " << c.cookie;
}

TEST(TokenRule, SameTokenComparesWholeStrings) {
  EXPECT_TRUE(SameToken("abcdef", "abcdef"));
  EXPECT_FALSE(SameToken("abcdeg", "abcdef"));
  EXPECT_FALSE(SameToken("abcde", "abcdef"));
  EXPECT_FALSE(SameToken("abcdefg", "abcdef"));
  EXPECT_FALSE(SameToken("", ""));  // no token set never matches
  // Both strings are 6 long, so the difference must be found in the bytes. The explicit length
  // keeps the zero byte from ending the string after 3.
  EXPECT_FALSE(SameToken(std::string("abc\0ef", 6), "abcdef"));
}

// Checks form and variety: 32 lower-case hexadecimal digits, and two calls that differ. A chance
// match of two random tokens is too rare to matter.
TEST(TokenRule, MadeTokensAreRandomHex) {
  const std::string a = MakeToken(), b = MakeToken();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// No book is opened here, so the redirect and the refusal must both be decided before any recipe
// is looked up.
TEST(TokenRule, TheFirstVisitSetsTheCookieAndDropsTheToken) {
  WebSite site;
  site.access = AccessRules{false, 8080, "0123456789abcdef0123456789abcdef"};
  WebRequest request;
  request.path = "/recipe/4";
  request.params = {{"m", "2"}, {"token", site.access.token}};
  request.host = "192.168.1.5:8080";
  const WebResponse r = Respond(site, request);
  EXPECT_EQ(r.status, 303);
  std::string location, cookie;
  for (auto& [n, v] : r.headers) {
    if (n == "Location") location = v;
    if (n == "Set-Cookie") cookie = v;
  }
  // The other parameter has to survive, so that the visitor lands on the page first asked for, at
  // the same scale.
  EXPECT_EQ(location, "/recipe/4?m=2");
  // The semicolon closes the value, so a cookie holding the token and something more would fail.
  EXPECT_EQ(cookie.rfind(std::string(TokenCookie) + "=" + site.access.token + ";", 0), 0u) << cookie;
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
  // Now neither the token nor a cookie is sent. The 403 shows that the site remembers nothing of
  // the earlier visit; the browser must bring the cookie back.
  request.params = {};
  EXPECT_EQ(Respond(site, request).status, 403);
  // Values are encoded again when the address is rebuilt: & becomes %26 and a blank %20. Otherwise
  // the & would start a new parameter.
  EXPECT_EQ(PathWithoutToken("/search", {{"q", "a&b c"}, {"token", "x"}}), "/search?q=a%26b%20c");
}

// ReadTokenFile returns an error text, empty on success. Modes are set explicitly because those of
// a new file depend on the umask.
TEST(TokenFile, OnlyTheOwnerMayReadIt) {
  TempDir dir;
  const std::string file = dir.Write("token", "s3cret-token-of-the-house\n").string();
  std::string token;
  chmod(file.c_str(), 0644);
  EXPECT_NE(ReadTokenFile(file, token), "");
  // Reading by the group alone is already refused.
  chmod(file.c_str(), 0640);
  EXPECT_NE(ReadTokenFile(file, token), "");
  chmod(file.c_str(), 0600);
  EXPECT_EQ(ReadTokenFile(file, token), "");
  // The newline that ends the file is not part of the token.
  EXPECT_EQ(token, "s3cret-token-of-the-house");
  const std::string shortOne = dir.Write("short", "abc\n").string();
  // Mode 0600 rules out the permission check, so only the length of 3 can be the reason; the token
  // with blanks below is set up the same way.
  chmod(shortOne.c_str(), 0600);
  EXPECT_NE(ReadTokenFile(shortOne, token), "");
  const std::string blank = dir.Write("blank", "token with blanks inside\n").string();
  chmod(blank.c_str(), 0600);
  EXPECT_NE(ReadTokenFile(blank, token), "");
  EXPECT_NE(ReadTokenFile((dir.path() / "none").string(), token), "");
}

TEST(ListenOption, ReadsHostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
    bool loopback;
  };
  // Port 0 is accepted and asks for a free one, while 65536 is one past the highest. The whole 127
  // block counts as loopback, the wildcard hosts do not. Brackets around an IPv6 host are taken
  // off, and of the host names tried only localhost is accepted.
  const Case cases[] = {
      {"127.0.0.1:8080", true, "127.0.0.1", 8080, true}, {"127.0.0.1:0", true, "127.0.0.1", 0, true},
      {"0.0.0.0:80", true, "0.0.0.0", 80, false},        {"[::1]:9000", true, "::1", 9000, true},
      {"[::]:9000", true, "::", 9000, false},            {"localhost:8080", true, "localhost", 8080, true},
      {"127.1.2.3:8080", true, "127.1.2.3", 8080, true}, {"192.168.1.5:8080", true, "192.168.1.5", 8080, false},
      {"8080", false, "", 0, false},                     {"127.0.0.1:65536", false, "", 0, false},
      {"127.0.0.1:", false, "", 0, false},               {"example.com:80", false, "", 0, false},
      {"127.0.0.1:-1", false, "", 0, false},
  };
  for (const Case& c : cases) {
    ListenAddress out;
    std::string error;
    EXPECT_EQ(ParseListen(c.text, out, error), c.ok) << c.text;
    // After a refusal the address holds nothing to compare.
    if (!c.ok) continue;
    EXPECT_EQ(out.host, c.host) << c.text;
    EXPECT_EQ(out.port, c.port) << c.text;
    EXPECT_EQ(out.loopback, c.loopback) << c.text;
  }
  // The port actually bound replaces the 0 asked for, an IPv6 host gets its brackets back, and a
  // token is added as a query only when there is one.
  EXPECT_EQ(ServeAddress(ListenAddress{"::1", 0, true}, 8123, ""), "http://[::1]:8123/");
  EXPECT_EQ(ServeAddress(ListenAddress{"127.0.0.1", 0, true}, 80, "abc"), "http://127.0.0.1:80/?token=abc");
}

}  // namespace

