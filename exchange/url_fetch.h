// A recipe page fetched by its address for `calvorna import URL`, with
// libcurl: http and https only, the server's certificate checked, redirects
// followed up to a limit and never from https down to http, a time-out for
// the whole transfer and a size cap enforced while the bytes arrive.
#pragma once
#include <string>

struct FetchLimits {
  int MaxRedirects = 5;
  long TimeoutSeconds = 15;
  size_t MaxBytes = 16u << 20;
  // Certificates trusted besides the system's own; empty in use (a test
  // server's own certificate in the tests).
  std::string ExtraCaFile;
};
extern const FetchLimits DefaultFetchLimits;

// True for an operand written as an address ("http://", "https://", any case).
bool IsUrl(const std::string& operand);

struct FetchResult {
  std::string Body;
  std::string FinalUrl;  // after redirects
  std::string Error;     // not empty: nothing usable came back; says why
};
FetchResult FetchUrl(const std::string& url, const FetchLimits& limits = DefaultFetchLimits);

// "calvorna-exchange/1.0.0 (Calvorna Kitchen recipe import)"
std::string FetchUserAgent();
