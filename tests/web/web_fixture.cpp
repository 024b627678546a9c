/*
 * Puts a site over a freshly written book and answers requests by calling Respond directly, with
 * no socket between. A test fills the book in memory, calls Install to write and open it, then
 * uses Get. BookFiles takes a snapshot of paths and bytes for comparing before and after.
 */
#include "web_fixture.h"

#include <filesystem>

#include "common/program_state.h"

WebTest::WebTest() {
  // With no interval, a request made right after a save already sees the new version.
  site.markInterval = std::chrono::milliseconds(0);
  // Must equal the port in the host that Get sends, or the access rule refuses the request.
  site.access.port = 8080;
}

void WebTest::Install(bool withPlan) {
  WriteInstallation(withPlan);
  BookOptions options;
  options.drives.push_back(DriveMapping{'C', (root.path() / "C").string()});
  const std::string home = (root.path() / "C").string();
  std::string error;
  ASSERT_TRUE(Run([&] { error = OpenBook(options, home, home, false); }));
  ASSERT_EQ(error, "");
}

WebResponse WebTest::Get(const std::string& path, const PageParams& params, const std::string& ifNoneMatch) {
  WebRequest request;
  request.path = path;
  request.params = params;
  request.host = "127.0.0.1:8080";
  request.ifNoneMatch = ifNoneMatch;
  return Respond(site, request);
}

std::string WebTest::Header(const WebResponse& r, const std::string& name) const {
  // The first match wins, names compare with case, and an absent header gives an empty string.
  for (const auto& [n, v] : r.headers)
    if (n == name) return v;
  return {};
}

std::map<std::string, std::string> WebTest::BookFiles() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
    if (entry.is_regular_file()) files[entry.path().string()] = root.Read(std::filesystem::relative(entry.path(), root.path()).string());
  return files;
}
