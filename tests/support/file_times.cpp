/*
 * Makes a time from local calendar parts and stamps it on a host file.
 */
#include "support/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value leaves it to mktime to work out whether daylight saving applies.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

bool SetFileTime(const std::filesystem::path& file, std::time_t when) {
  // Access time first, then modification time, both on whole seconds.
  const timespec times[2] = {{when, 0}, {when, 0}};
  return utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}
