/*
 * Fills one JSON object by letting each registry row write its own member in place, then adds any
 * error and serialises the whole.
 */
#include "app/json_report.h"

#include <nlohmann/json.hpp>

#include "core/error.h"

namespace mirevane {
namespace {

constexpr int kIndent = 2;

}  // namespace

JsonReport MakeJsonReport(const Viewer& viewer, const PageRegistry& pages, std::optional<std::string> error,
                          bool compact) {
  JsonValue document = JsonValue::object();
  const PageSource source{viewer.View(), viewer.State()};
  for (const PageRow* row : pages.JsonMembers()) row->json(source, document[row->jsonMember]);
  JsonReport report;
  if (error) {
    document["error"] = ErrorBoxText(*error);  // UTF-8, as every face shows it
    report.failed = true;
  }
  // Bytes that are not valid UTF-8 become U+FFFD; the default handler would throw.
  report.text = document.dump(compact ? -1 : kIndent, ' ', false, JsonValue::error_handler_t::replace) + "\n";
  return report;
}

}  // namespace mirevane
