/*
 * Fetches one page with libcurl and reports either its body or a phrase saying why there is none.
 * FetchUrl owns the curl handle and the redirect loop, FetchOnce makes a single request with it,
 * and Receive gathers the body into that request's Receiver. An empty string from FetchOnce means
 * the transfer worked; the HTTP status is judged afterwards in FetchUrl. Each redirect is checked
 * there before it is requested, and all requests share one time limit.
 */
#include "exchange/url_fetch.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "exchange/convert_text.h"

const FetchLimits DefaultFetchLimits{};

namespace {

std::string Scheme(const std::string& url) {
  size_t colon = url.find("://");
  return colon == std::string::npos ? "" : Lower(url.substr(0, colon));
}

struct Receiver {
  std::string body;
  size_t cap = 0;
  bool tooBig = false;
};

// Stops the transfer as soon as the cap is passed, before the rest arrives.
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Receiver*>(user);
  size_t n = size * count;
  // A body of exactly the cap is accepted. Returning fewer bytes than were offered makes libcurl
  // end the transfer with CURLE_WRITE_ERROR, and tooBig lets TransferError name the size as the
  // cause.
  if (r->body.size() + n > r->cap) {
    r->tooBig = true;
    return 0;
  }
  r->body.append(data, n);
  return n;
}

// Whole megabytes, rounded down: 16777216 >> 20 gives "16 MB".
std::string Megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// What the cook reads for a transfer that failed.
std::string TransferError(CURLcode code, const FetchLimits& limits, const Receiver& r, const char* detail) {
  switch (code) {
    case CURLE_WRITE_ERROR:
      if (r.tooBig) return "larger than " + Megabytes(limits.MaxBytes) + ", not read";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      return "no complete answer within " + std::to_string(limits.TimeoutSeconds) + " s";
    case CURLE_COULDNT_RESOLVE_HOST: return "no such host";
    case CURLE_COULDNT_CONNECT: return "the server cannot be reached (connection refused)";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "the server's certificate is not trusted (" + std::string(detail) + "); not read";
    case CURLE_SSL_CONNECT_ERROR: return "the secure connection failed (" + std::string(detail) + ")";
    case CURLE_UNSUPPORTED_PROTOCOL: return "only http and https addresses are read";
    case CURLE_URL_MALFORMAT: return "not a valid address";
    case CURLE_GOT_NOTHING: return "the server closed the connection without an answer";
    default: break;
  }
  // The error buffer can be empty, in which case libcurl's general text for the code is used.
  return std::string("cannot fetch: ") + (detail[0] ? detail : curl_easy_strerror(code));
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// One request, no redirect followed; `next` gets the Location of a redirect.
std::string FetchOnce(CURL* curl, const std::string& url, const FetchLimits& limits, long remainingMs, Receiver& r,
                      long& status, std::string& next) {
  char detail[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are left to FetchUrl, which has to see each address before it is requested.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.ExtraCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, limits.ExtraCaFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, remainingMs);
  // Keeps libcurl from using signals for its time-outs, since those act on the whole process.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, FetchUserAgent().c_str());
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r);
  CURLcode code = curl_easy_perform(curl);
  // The handle outlives this call but detail does not, so the pointer must be cleared before
  // returning.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  if (code != CURLE_OK) return TransferError(code, limits, r, detail);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  // libcurl gives a relative Location as an absolute address here. The string belongs to the
  // handle, so it is copied into next.
  curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
  next = location ? location : "";
  return {};
}

}  // namespace

bool IsUrl(const std::string& operand) {
  std::string scheme = Scheme(operand);
  return scheme == "http" || scheme == "https";
}

std::string FetchUserAgent() { return std::string("calvorna-exchange/") + CVN_VERSION + " (Calvorna Kitchen recipe import)"; }

FetchResult FetchUrl(const std::string& url, const FetchLimits& limits) {
  FetchResult result;
  if (!IsUrl(url)) {
    result.Error = "only http and https addresses are read";
    return result;
  }
  Handle curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.Error = "cannot start a transfer";
    return result;
  }
  // The time-out holds for the whole fetch, redirects included.
  const auto start = std::chrono::steady_clock::now();
  std::string current = url;
  for (int redirects = 0;; ++redirects) {
    // Made anew for each request, so the body of a redirect is dropped and does not count towards
    // the next one's cap.
    Receiver r;
    r.cap = limits.MaxBytes;
    long status = 0;
    std::string next;
    long elapsed = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    long remaining = limits.TimeoutSeconds * 1000 - elapsed;
    // Must be caught here, because libcurl takes a time-out of 0 as no limit. With 15 s allowed
    // and 4000 ms spent, 11000 ms remain.
    if (remaining <= 0) {
      result.Error = "no complete answer within " + std::to_string(limits.TimeoutSeconds) + " s";
      return result;
    }
    if (std::string error = FetchOnce(curl.get(), current, limits, remaining, r, status, next); !error.empty()) {
      result.Error = error;
      return result;
    }
    if (status >= 300 && status < 400 && !next.empty()) {
      // With a limit of 5, five redirects are followed and the sixth is refused, making at most
      // six requests.
      if (redirects == limits.MaxRedirects) {
        result.Error = "more than " + std::to_string(limits.MaxRedirects) + " redirects, not followed";
        return result;
      }
      // Tested before IsUrl, so leaving https for any other scheme gets this message; going from
      // http to https is allowed.
      if (Scheme(current) == "https" && Scheme(next) != "https") {
        result.Error = "redirected from https to " + next + ", which is not secure; not followed";
        return result;
      }
      if (!IsUrl(next)) {
        result.Error = "redirected to " + next + ", which is not an http or https address";
        return result;
      }
      current = next;
      continue;
    }
    if (status >= 400 || status < 200) {
      result.Error = "the server answered HTTP " + std::to_string(status) + (status == 404 ? " (not found)" : "");
      return result;
    }
    result.Body = std::move(r.body);
    result.FinalUrl = current;
    return result;
  }
}
