// mirevane-report: the command-line front end over the viewer's commands.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "viewer/page_registry.h"

namespace mirevane {

// Runs the command line `args` (without the program name) as the program at
// `programPath` would, writing to `out` and `err`. Returns the exit status:
// 0 done, 1 a failure or a missing file, 2 wrong usage. `pages`: the reports
// it knows.
int RunReportCli(const std::vector<std::string>& args, const std::string& programPath, std::ostream& out,
                 std::ostream& err, const PageRegistry& pages = ProgramPages());

}  // namespace mirevane
