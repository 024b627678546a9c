// Host file times for the tests of DOS dates and times: a moment of local
// time given by its parts, and a file set to it.
#pragma once
#include <ctime>
#include <filesystem>

// Month 1 to 12; daylight saving as the time zone has it on that day.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second);
// Sets the file's access and modification times; false when that fails.
bool SetFileTime(const std::filesystem::path& file, std::time_t when);
