#include <iostream>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

#include "app/report_cli.h"
#include "files/settings.h"

int main(int argc, char** argv) {
#if defined(_WIN32)
  // Lines end in a line feed alone and --raw bytes pass unchanged, as on
  // every other system: no text-mode translation.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return mirevane::RunReportCli(args, mirevane::RunningProgramPath(), std::cout, std::cerr);
}
