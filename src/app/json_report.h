// The whole view model of an open game as one JSON document, for scripts.
#pragma once

#include <optional>
#include <string>

#include "viewer/page_registry.h"
#include "viewer/viewer.h"

namespace mirevane {

struct JsonReport {
  std::string text;     // the document, UTF-8, ending with a line feed
  bool failed = false;  // it carries an "error" member
};

// The document of what `viewer` holds: one member per row of `pages` that
// has one, in the registry's order of members. `error`: a failure met before (opening
// the game); a failure while the document is made ends it the same way. Either
// way the members made so far stay, and "error" holds the message as the
// error box shows it.
// `compact`: the document on one line, for a stream of them.
JsonReport MakeJsonReport(const Viewer& viewer, const PageRegistry& pages, std::optional<std::string> error,
                          bool compact);

}  // namespace mirevane
