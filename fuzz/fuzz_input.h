// Helpers shared by the fuzz targets: exactly-sized heap copies (so the
// address sanitizer sees a read one byte past the input), a reader that
// takes an input apart, a scratch drive for readers that go through the DOS
// layer, and a headless session with every module's state fresh.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless/headless_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Ends the run loudly: libFuzzer keeps the input, a replay fails its test.
[[noreturn]] void FuzzFail(const char* what, const char* file, int line);
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : FuzzFail(#cond, __FILE__, __LINE__))

// A heap block of exactly `size` bytes holding the input.
std::unique_ptr<uint8_t[]> ExactCopy(const uint8_t* data, size_t size);
// A heap block of exactly one record: the input's first bytes, zero-filled
// when the input is shorter (as a short read leaves a record buffer).
std::unique_ptr<uint8_t[]> RecordCopy(const uint8_t* data, size_t size, size_t recordSize);

// LenString(cap) at `in` decoded and encoded again as `out`: the length byte
// is cut to the capacity, the counted bytes survive, the rest is zero.
bool LenStringKept(const uint8_t* in, const uint8_t* out, int cap);
// A little-endian 16-bit field at `at`.
int16_t Int16At(const uint8_t* at);
int32_t Int32At(const uint8_t* at);

// Takes an input apart from the front; past the end every read gives zeros.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte();
  uint16_t Word();
  std::string Take(size_t count);  // fewer when the input runs out
  std::string Rest();
  bool Empty() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// One host directory per process, emptied for every input and mounted as C:,
// the current drive, at its root.
namespace scratch {
std::string Root();
void Clear();
void Write(const std::string& name, const std::string& bytes);
std::string Read(const std::string& name);
bool Exists(const std::string& name);
// Copies every file of a host directory into the scratch drive.
void CopyFrom(const std::string& hostDir);
// Host names in the scratch drive's root, for finding left-over files.
std::vector<std::string> Names();
}  // namespace scratch

// A headless host installed for the session's lifetime over freshly reset
// console, keyboard, DOS and module state.
class FuzzSession {
 public:
  FuzzSession();
  ~FuzzSession();
  FuzzSession(const FuzzSession&) = delete;
  FuzzSession& operator=(const FuzzSession&) = delete;
  // Runs program code until it returns, the keys run out or it stops with a
  // run-time error report; true when it returned by itself.
  bool Run(const std::function<void()>& body);
  HeadlessHost host;
};

// The program disk the build made, for targets that start from real files.
std::string ProgramDiskDir();
