#include <iostream>

#include "app/report_cli.h"
#include "files/settings.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return mirevane::RunReportCli(args, mirevane::RunningProgramPath(), std::cout, std::cerr);
}
