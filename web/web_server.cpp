#include "web/web_server.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "exchange/commands.h"
#include "httplib.h"
#include "web/web_site.h"

namespace {

constexpr int WorkerThreads = 32;
constexpr time_t ClientTimeoutSeconds = 5;
// A connection is closed after this many requests; closing sooner makes a
// busy browser (or wrk) reconnect into the library's short listen queue.
constexpr size_t KeepAliveRequests = 10000;

// When the worker thread that runs a request began it, for the log line; set
// by the handler and read by the logger, which the library calls on the same
// thread after the answer went out.
struct RequestClock {
  std::chrono::steady_clock::time_point start{};
  bool running = false;
};
thread_local RequestClock RequestStart;

std::string UrlHost(const std::string& host) { return host.find(':') != std::string::npos ? "[" + host + "]" : host; }

// The first address of an interface that is up and not loopback.
std::string OwnAddress(bool v6) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  std::string found;
  for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && !(v6 && family == AF_INET6)) continue;
    char text[NI_MAXHOST];
    const socklen_t size = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    if (getnameinfo(a->ifa_addr, size, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) found = text;
  }
  freeifaddrs(list);
  return found.find('%') == std::string::npos ? found : std::string();
}

WebRequest FromLibrary(const httplib::Request& req) {
  WebRequest r;
  r.method = req.method;
  r.path = req.path;
  r.params = PageParams(req.params.begin(), req.params.end());
  r.host = req.get_header_value("Host");
  r.cookie = req.get_header_value("Cookie");
  r.ifNoneMatch = req.get_header_value("If-None-Match");
  const std::string length = req.get_header_value("Content-Length");
  r.hasBody = req.has_header("Transfer-Encoding") || (!length.empty() && length.find_first_not_of('0') != std::string::npos);
  return r;
}

void ToLibrary(WebResponse&& from, httplib::Response& res) {
  res.status = from.status;
  for (const auto& [name, value] : from.headers) res.set_header(name, value);
  if (!from.contentType.empty()) {
    res.set_header("Content-Type", from.contentType);
    res.body = std::move(from.body);
  }
}

void LogRequest(std::ostream& err, std::mutex& logLock, const httplib::Request& req, const httplib::Response& res) {
  long long ms = 0;
  if (RequestStart.running)
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - RequestStart.start)
             .count();
  RequestStart.running = false;
  const std::string path = PathWithoutToken(req.path.empty() ? "-" : req.path, PageParams(req.params.begin(), req.params.end()));
  // One write a line, so lines of several workers never interleave.
  const std::string line = (req.method.empty() ? "-" : req.method) + " " + path + " " + std::to_string(res.status) + " " +
                           std::to_string(res.body.size()) + " " + std::to_string(ms) + "ms\n";
  std::lock_guard<std::mutex> hold(logLock);
  err.write(line.data(), static_cast<std::streamsize>(line.size()));
  err.flush();
}

void Configure(httplib::Server& server, WebSite& site, std::ostream& err, std::mutex& logLock) {
  server.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
  server.set_read_timeout(ClientTimeoutSeconds, 0);
  server.set_write_timeout(ClientTimeoutSeconds, 0);
  server.set_keep_alive_timeout(ClientTimeoutSeconds);
  server.set_keep_alive_max_count(KeepAliveRequests);
  server.set_payload_max_length(0);  // a request to read the book has no body
  server.set_tcp_nodelay(true);
  server.set_pre_routing_handler([&site](const httplib::Request& req, httplib::Response& res) {
    RequestStart = RequestClock{std::chrono::steady_clock::now(), true};
    ToLibrary(Respond(site, FromLibrary(req)), res);
    return httplib::Server::HandlerResponse::Handled;
  });
  // Answers the library gives itself (a malformed request, a line too long,
  // a body) get the site's page and headers too.
  server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const char* heading = res.status == 413 ? "Request too large"
                          : res.status == 414 ? "Address too long"
                                              : "Bad request";
    const WebPage page = MessagePage(res.status, heading, "The server could not take this request.");
    for (auto& [name, value] : SafetyHeaders()) res.set_header(name, value);
    res.set_content(page.body, page.contentType.c_str());
    return httplib::Server::HandlerResponse::Handled;
  }));
  server.set_logger([&err, &logLock](const httplib::Request& req, const httplib::Response& res) {
    LogRequest(err, logLock, req, res);
  });
}

}  // namespace

std::string ServeAddress(const ListenAddress& listen, int port, const std::string& shownToken) {
  std::string host = listen.host;
  if (host == "0.0.0.0" || host == "::") {
    const std::string own = OwnAddress(host == "::");
    if (!own.empty()) host = own;
  }
  std::string url = "http://" + UrlHost(host) + ":" + std::to_string(port) + "/";
  if (!shownToken.empty()) url += std::string("?") + TokenParam + "=" + shownToken;
  return url;
}

std::string ParseServeOptions(const std::vector<std::string>& args, ServeOptions& out) {
  const ParsedArgs parsed = ParseArgs(args, {{"--listen", true}, {"--token-file", true}});
  if (!parsed.error.empty()) return parsed.error;
  if (!parsed.operands.empty()) return "unexpected argument " + parsed.operands[0];
  std::string error;
  if (parsed.Has("--listen") && !ParseListen(parsed.Value("--listen"), out.listen, error)) return error;
  out.tokenFile = parsed.Value("--token-file");
  if (parsed.Has("--token-file") && out.tokenFile.empty()) return "--token-file: a file name is needed";
  return {};
}

int Serve(const ServeOptions& options, std::ostream& out, std::ostream& err) {
  WebSite site;
  site.access.loopback = options.listen.loopback;
  std::string shownToken;
  if (!options.tokenFile.empty()) {
    if (std::string e = ReadTokenFile(options.tokenFile, site.access.token); !e.empty()) {
      err << "calvorna serve: " << e << "\n";
      return exitcode::SomeFailed;
    }
  } else if (!options.listen.loopback) {
    site.access.token = shownToken = MakeToken();
    if (site.access.token.empty()) {
      err << "calvorna serve: no random token could be made\n";
      return exitcode::SomeFailed;
    }
  }
  if (!CurrentBook(site)) {
    err << "calvorna serve: " << site.lastError << "\n";
    return exitcode::SomeFailed;
  }

  // The signals wait for one thread of their own; every other thread, the
  // library's workers too, starts with them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::mutex logLock;
  httplib::Server server;
  Configure(server, site, err, logLock);
  const int port = options.listen.port == 0 ? server.bind_to_any_port(options.listen.host)
                                            : (server.bind_to_port(options.listen.host, options.listen.port)
                                                   ? options.listen.port
                                                   : -1);
  if (port <= 0) {
    err << "calvorna serve: cannot listen on " << UrlHost(options.listen.host) << ":" << options.listen.port << "\n";
    return exitcode::SomeFailed;
  }
  site.access.port = port;
  out << "Serving the book at " << ServeAddress(options.listen, port, shownToken) << std::endl;
  if (!options.tokenFile.empty())
    err << "calvorna serve: open the address once with ?" << TokenParam << "= and the token of " << options.tokenFile
        << std::endl;

  std::thread stopper([&server, stopSignals] {
    int got = 0;
    sigwait(&stopSignals, &got);
    server.stop();
  });
  const bool served = server.listen_after_bind();
  // A stop that did not come from a signal still has to end the waiting
  // thread (it takes the signal from its wait; the process never sees it).
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  if (!served) err << "calvorna serve: the server stopped on an error\n";
  return served ? exitcode::Done : exitcode::SomeFailed;
}
