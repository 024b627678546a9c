/*
 * Flushes both streams, then becomes calvorna-serve; RunServe returns only when that start failed,
 * with the reason.
 */
#include "exchange/cmd_serve.h"

#include <ostream>

#include "platform/helper_program.h"

int RunServe(const std::vector<std::string>& args, CommandIo& io) {
  io.out.flush();
  io.err.flush();
  const std::string why = helper::Exec("calvorna-serve", args);
  io.err << "calvorna serve: " << why << "\n";
  return exitcode::SomeFailed;
}
