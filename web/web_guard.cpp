/*
 * Decides whether a request may be answered, and parses or makes the values that decision rests
 * on. CheckAccess tests the Host header first, then the token, taken from the query before the
 * cookie. When the query's token was right, PathWithoutToken gives the address to go on to.
 * MakeToken and ReadTokenFile are the two sources of a token.
 */
#include "web/web_guard.h"

#include <arpa/inet.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <fstream>

#include "exchange/commands.h"
#include "httplib.h"

namespace {

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool IsAddress(const std::string& host) {
  in_addr v4{};
  in6_addr v6{};
  return host == "localhost" || inet_pton(AF_INET, host.c_str(), &v4) == 1 ||
         inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

}  // namespace

bool ParseListen(const std::string& text, ListenAddress& out, std::string& error) {
  // The last colon, since an IPv6 host has colons of its own: "[::1]:8080" splits into "[::1]" and
  // "8080".
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) {
    error = "--listen: HOST:PORT, such as 127.0.0.1:8080";
    return false;
  }
  std::string host = text.substr(0, colon);
  // inet_pton takes no brackets, so a matching pair is removed first.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (!IsAddress(host)) {
    error = "--listen: " + host + " is not an address of this machine's form (use 0.0.0.0, 127.0.0.1, [::1] ...)";
    return false;
  }
  int port = 0;
  if (!ParseNumber(text.substr(colon + 1), 0, 65535, port)) {
    error = "--listen: the port is a number from 0 to 65535";
    return false;
  }
  out = ListenAddress{host, port, IsLoopbackHost(host)};
  return true;
}

bool IsStaticPath(const std::string& path) { return path.rfind("/static/", 0) == 0; }

bool HostAllowed(const AccessRules& rules, const std::string& hostHeader) {
  if (!rules.loopback) return true;
  const std::string port = ":" + std::to_string(rules.port);
  // The whole header must match, port included: with port 8080, "localhost:8080" passes and
  // "localhost" does not.
  for (const char* name : {"127.0.0.1", "localhost", "[::1]"})
    if (hostHeader == name + port) return true;
  return false;
}

bool SameToken(const std::string& given, const std::string& token) {
  // Without this, a missing cookie, which CookieToken gives as empty, would equal an empty token.
  if (token.empty()) return false;
  unsigned char diff = given.size() == token.size() ? 0 : 1;
  // The loop runs over the token's length, not the guess's. Once a bit is set in diff, `|=` cannot
  // clear it, so a wrong length still fails at the end.
  for (size_t i = 0; i < token.size(); ++i) diff |= static_cast<unsigned char>(token[i] ^ (i < given.size() ? given[i] : 0));
  return diff == 0;
}

std::string CookieToken(const std::string& cookieHeader) {
  const std::string name = std::string(TokenCookie) + "=";
  size_t at = 0;
  while (at < cookieHeader.size()) {
    while (at < cookieHeader.size() && (cookieHeader[at] == ' ' || cookieHeader[at] == ';')) ++at;
    const size_t end = std::min(cookieHeader.find(';', at), cookieHeader.size());
    // The name is matched only at the start of a cookie, with its '='. In "a=1; b=2" the second
    // round starts at 'b', after the "; " was skipped. The first match wins.
    if (cookieHeader.compare(at, name.size(), name) == 0) return cookieHeader.substr(at + name.size(), end - at - name.size());
    at = end;
  }
  return {};
}

Access CheckAccess(const AccessRules& rules, const std::string& path, const std::string& hostHeader,
                   const std::string& cookieHeader, const PageParams& params) {
  if (!HostAllowed(rules, hostHeader)) return Access::WrongHost;
  // An empty token switches the token check off, so the empty result of a failed MakeToken must
  // not end up in the rules.
  if (rules.token.empty() || IsStaticPath(path)) return Access::Allowed;
  auto given = params.find(TokenParam);
  // A token given twice is not accepted from the address, and the cookie decides.
  if (given != params.end() && params.count(TokenParam) == 1 && SameToken(given->second, rules.token))
    return Access::TokenAccepted;
  return SameToken(CookieToken(cookieHeader), rules.token) ? Access::Allowed : Access::NeedsToken;
}

std::string PathWithoutToken(const std::string& path, const PageParams& params) {
  std::string query;
  for (const auto& [name, value] : params) {
    if (name == TokenParam) continue;
    // Encoded, so that a '&' or '=' inside a value does not split it into further parameters.
    query += (query.empty() ? "?" : "&") + httplib::detail::encode_query_param(name) + "=" +
             httplib::detail::encode_query_param(value);
  }
  return path + query;
}

std::string MakeToken() {
  unsigned char bytes[16];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return {};
  static constexpr char digits[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += digits[b >> 4];
    token += digits[b & 15];
  }
  return token;
}

std::string ReadTokenFile(const std::string& file, std::string& token) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return "--token-file: cannot read " + file;
  // Any group or other permission is refused, not just reading: 0600 and 0400 pass, 0640 does not.
  if (st.st_mode & (S_IRWXG | S_IRWXO))
    return "--token-file: " + file + " may be read by others; make it the owner's only (chmod 600)";
  std::ifstream in(file);
  std::getline(in, token);
  while (!token.empty() && (token.back() == '\r' || token.back() == ' ' || token.back() == '\t')) token.pop_back();
  // An empty file sets both fail and eof, so it passes here and is refused by the length test.
  if (!in && !in.eof()) return "--token-file: cannot read " + file;
  if (token.size() < 16) return "--token-file: " + file + " holds no token of at least 16 characters";
  // These characters cannot stand in a plain cookie value, and CookieToken would cut the token at
  // a ';'.
  for (char c : token)
    if (static_cast<unsigned char>(c) <= ' ' || c == ';' || c == ',' || c == '"' || c == '\\' ||
        static_cast<unsigned char>(c) >= 0x7f)
      return "--token-file: a token of printable characters without blanks, ; , \" or \\";
  // Empty means success. Callers go by this text and not by token, which is already set when a
  // later test fails.
  return {};
}
