#include "book/book_copy.h"

#include <vector>

#include "platform/dos.h"

namespace {

constexpr int CopyBlockBytes = 10000;
constexpr size_t LongestTextLine = 255;

// Writes the blocks that `next` hands out (false at the end, `error` set on a
// failure) into `destination` by way of a temporary file DOS cannot see. A
// copy of a program stays runnable: the temporary file takes the source's
// execute permission before it takes the real name.
template <typename NextBlock>
int WriteThroughTemporary(const std::string& destination, const dos::RecordFile* source, NextBlock next) {
  dos::Replacement out;
  int error = dos::BeginReplace(out, destination);
  if (error != doserr::None) return error;
  if (source) {
    dos::RecordFile temporary;  // a view of the replacement's open file
    temporary.fd = out.fd;
    error = dos::KeepExecutable(*source, temporary);
  }
  std::vector<uint8_t> block;
  while (error == doserr::None && next(block, error)) error = dos::WriteReplace(out, block.data(), block.size());
  if (error != doserr::None) {
    dos::AbandonReplace(out);
    return error;
  }
  return dos::CommitReplace(out);
}

}  // namespace

bool CopyBinaryFile(const std::string& source, const std::string& destination, int& error) {
  dos::RecordFile in;
  error = dos::OpenExisting(in, source, 1, false);
  if (error != doserr::None) return true;
  error = WriteThroughTemporary(destination, &in, [&](std::vector<uint8_t>& block, int& readError) {
    block.resize(CopyBlockBytes);
    int got = 0;
    readError = dos::ReadBlock(in, block.data(), CopyBlockBytes, got);
    block.resize(static_cast<size_t>(got));
    return readError == doserr::None && got > 0;
  });
  dos::Close(in);
  return error != doserr::None;
}

bool CopyTextFile(const std::string& source, const std::string& destination, int& error) {
  std::vector<std::string> lines;
  error = dos::ReadTextLines(source, lines);
  if (error != doserr::None) return true;
  size_t nextLine = 0;
  error = WriteThroughTemporary(destination, nullptr, [&](std::vector<uint8_t>& block, int&) {
    if (nextLine == lines.size()) return false;
    const std::string line = lines[nextLine++].substr(0, LongestTextLine) + "\r\n";
    block.assign(line.begin(), line.end());
    return true;
  });
  return error != doserr::None;
}
