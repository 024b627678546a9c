/*
 * Gives today's local date, from the ReadDate hook when set, else from the host clock.
 */
#include <ctime>

#include "platform/dos.h"

namespace dos {

DosDate GetDate() {
  if (Dos.ReadDate) return Dos.ReadDate();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return DosDate{};
  return DosDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace dos
