// The real calvorna-serve on a free loopback port, spoken to over a raw
// socket: the bad requests a browser never sends, the log, the clean end.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "web_fixture.h"

namespace {

// Starts a server process for each test and learns its port from the first line it prints. SetUp
// has to finish before Connect, Exchange or Host is used, as all three depend on that port.
class ServeProcessTest : public WebTest {
 protected:
  void SetUp() override {
    // The book must be on disk before the fork, since the child opens it by its directory.
    Put(1, "BREAKFAST", "PANCAKES", "4", {Ingredient("2", '0', '1', 17, "FLOUR")}, {"Mix."});
    Install();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const std::string home = (root.path() / "C").string();
    const std::string log = (root.path() / "serve.log").string();
    logFile = log;
    pid = fork();
    // The child sends standard output into the pipe and standard error into the log file; both
    // redirections survive the exec. It leaves through _exit so that a failed start does not run
    // the test program's own exit handlers a second time.
    if (pid == 0) {
      dup2(out[1], 1);
      FILE* err = std::fopen(log.c_str(), "w");
      dup2(fileno(err), 2);
      close(out[0]);
      if (chdir(home.c_str()) != 0) _exit(126);
      // Through `calvorna serve`, which starts calvorna-serve beside it.
      execl(CVN_CALVORNA_EXE, CVN_CALVORNA_EXE, "serve", "--listen", "127.0.0.1:0", "--drive", ("C=" + home).c_str(),
            nullptr);
      // Reached only when the exec fails, since a successful one does not return.
      _exit(127);
    }
    // The parent gives up its write end; otherwise the read below would not see end of file if the
    // child died early, and would wait out the timeout.
    close(out[1]);
    // Reads one byte at a time to stop exactly at the first newline. Each byte may take up to 10
    // seconds; a timeout, an error or end of file leaves a short line, which the prefix check then
    // shows in its failure message.
    std::string line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    while (poll(&p, 1, 10000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::string head = "Serving the book at http://127.0.0.1:";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    // The server was asked for port 0, so the system picks one and only this line tells which.
    // stoi stops at the first character that is not a digit, so text after the port does no harm.
    port = std::stoi(line.substr(head.size()));
  }
  void TearDown() override {
    // The test matters: kill with -1 would signal every process the user may signal. The server is
    // killed and then reaped, so no zombie stays behind, even when SetUp failed after the fork.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  // The caller owns the returned socket and must close it.
  int Connect() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    return fd;
  }
  // Sends the bytes and reads the answer until the server closes or 10 s pass.
  std::string Exchange(const std::string& bytes) {
    const int fd = Connect();
    size_t sent = 0;
    // send may take only part of a long request, hence the loop. MSG_NOSIGNAL turns a closed
    // connection into an error instead of a SIGPIPE that would end the test program. A failed send
    // only leaves the loop, because the server may have answered before reading everything, as it
    // can for a refused body.
    while (sent < bytes.size()) {
      const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    std::string answer;
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    // The 10 seconds start anew with each piece received.
    while (poll(&p, 1, 10000) == 1) {
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      answer.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
  }
  int StatusOf(const std::string& answer) {
    // The prefix is 9 characters long and the status is the next 3, so "HTTP/1.1 404 Not Found"
    // gives 404. An empty or different answer gives 0, which no case accepts.
    if (answer.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::stoi(answer.substr(9, 3));
  }
  std::string Host() const { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }

  pid_t pid = -1;
  int port = 0;
  std::string logFile;
};

TEST_F(ServeProcessTest, BadRequestsGetTheirAnswers) {
  struct Case {
    std::string name;
    std::string request;
    std::vector<int> statuses;  // any of these
  };
  const std::string h = Host();
  // Connection: close lets Exchange return once the server hangs up instead of waiting for its
  // timeout. Where two statuses are listed, the refusal may come from the HTTP layer or from the
  // site. The request without a host uses HTTP/1.0, which does not demand that header, so it is
  // refused by the access rule with 403 and not as malformed.
  const Case cases[] = {
      {"a page", "GET /recipe/1 HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {200}},
      {"head", "HEAD /recipe/1 HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {200}},
      {"dot segments", "GET /recipe/../../etc/passwd HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {400, 404}},
      {"encoded dots", "GET /recipe/%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {400, 404}},
      {"encoded static", "GET /static/..%2f..%2fRECIPE.INX HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {400, 404}},
      {"slot 0", "GET /recipe/0 HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {404}},
      {"slot 100", "GET /recipe/100 HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {404}},
      {"encoded digit", "GET /recipe/%31 HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {200, 404}},
      {"bad percent", "GET /recipe/%zz HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {400, 404}},
      {"nul", "GET /recipe/1%00 HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {400, 404}},
      {"post", "POST / HTTP/1.1\r\n" + h + "Content-Length: 0\r\nConnection: close\r\n\r\n", {405}},
      {"delete", "DELETE /recipe/1 HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {405}},
      {"unknown method", "BREW /pot HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {400, 405}},
      {"a body", "GET / HTTP/1.1\r\n" + h + "Content-Length: 5000\r\nConnection: close\r\n\r\n" + std::string(5000, 'x'), {413}},
      {"a chunked body", "GET / HTTP/1.1\r\n" + h + "Transfer-Encoding: chunked\r\n\r\n5\r\nGET /\r\n0\r\n\r\n", {413}},
      {"long line", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", {400, 414}},
      {"long header", "GET / HTTP/1.1\r\n" + h + "X-Big: " + std::string(9000, 'b') + "\r\nConnection: close\r\n\r\n", {400, 431}},
      {"garbage", "NOT HTTP AT ALL\r\n\r\n", {400}},
      {"no host", "GET / HTTP/1.0\r\n\r\n", {403}},
      {"other host", "GET / HTTP/1.1\r\nHost: rebound.example:" + std::to_string(port) + "\r\nConnection: close\r\n\r\n", {403}},
  };
  for (const Case& c : cases) {
    const std::string answer = Exchange(c.request);
    const int status = StatusOf(answer);
    EXPECT_NE(std::find(c.statuses.begin(), c.statuses.end(), status), c.statuses.end())
        << c.name << ": " << answer.substr(0, 200);
    // A password file begins its entries with such a name, so finding it would mean that a path
    // had escaped the book.
    EXPECT_EQ(answer.find("root:"), std::string::npos) << c.name;
    // HTTP requires a 405 to list the methods that are allowed.
    if (status == 405) {
      EXPECT_NE(answer.find("Allow: GET, HEAD"), std::string::npos) << c.name;
    }
  }
}

TEST_F(ServeProcessTest, AClientThatSendsNothingIsLetGo) {
  const int fd = Connect();
  // Eight bytes, cut off inside the version, so the server is left waiting for the rest of the
  // request line.
  send(fd, "GET / HT", 8, MSG_NOSIGNAL);  // then nothing more
  pollfd p{fd, POLLIN, 0};
  // poll also reports a closed connection as readable, so 1 here means that the server did
  // something within the time.
  ASSERT_EQ(poll(&p, 1, 20000), 1) << "the server still holds a silent client after 20 s";
  char buf[256];
  // Zero is an orderly close and -1 a reset; both count as let go, while any byte of an answer
  // would fail.
  EXPECT_LE(recv(fd, buf, sizeof buf, 0), 0) << "the connection is closed";
  close(fd);
}

TEST_F(ServeProcessTest, LogsEachRequestAndEndsOnSigterm) {
  Exchange("GET /recipe/1?m=2 HTTP/1.1\r\n" + Host() + "Connection: close\r\n\r\n");
  Exchange("GET /nothing HTTP/1.1\r\n" + Host() + "Connection: close\r\n\r\n");
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  // Waiting for the end comes before reading the log, so everything the server wrote is in the
  // file.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The process is reaped and its number may be given to another, so TearDown must not signal it.
  pid = -1;
  EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(logFile);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The blank after the status shows that the number ends there, and the query has to be logged
  // along with the path.
  EXPECT_NE(log.find("GET /recipe/1?m=2 200 "), std::string::npos) << log;
  EXPECT_NE(log.find("GET /nothing 404 "), std::string::npos) << log;
}

}  // namespace
