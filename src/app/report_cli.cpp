#include "app/report_cli.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/cp1252.h"
#include "core/error.h"
#include "files/settings.h"
#include "viewer/viewer.h"

namespace mirevane {
namespace {

constexpr std::string_view kUsage =
    "usage: mirevane-report [--rules FILE] [--save FILE] [--city N] [--civ N] [--raw] [REPORT ...]\n"
    "\n"
    "Prints what the viewer shows for a saved game.\n"
    "  --rules FILE  the rules file (default: civ3mod.bic in the game's program folder)\n"
    "  --save FILE   the saved game (default: the newest autosave)\n"
    "  --city N      pick entry N (from 0) of the city selector\n"
    "  --civ N       pick entry N (from 0) of the civilization selector\n"
    "  --raw         print the bytes of each line as stored, not cut at NUL nor converted\n"
    "REPORT: research, construction, city, units, cities, civs, rules\n"
    "        (default: research construction city units)\n";

struct Options {
  std::optional<std::string> rules;
  std::optional<std::string> save;
  std::optional<int> city;
  std::optional<int> civ;
  bool raw = false;
  bool help = false;
  std::vector<std::string> reports;
};

struct ReportKind {
  std::string_view name;
  std::string_view title;
};

constexpr ReportKind kReports[] = {
    {"research", "[Research]"}, {"construction", "[Construction]"}, {"city", "[City Info]"}, {"units", "[Units]"},
    {"cities", "[Cities]"},     {"civs", "[Civilizations]"},        {"rules", "[Rules]"},
};

const ReportKind* FindReport(std::string_view name) {
  for (const ReportKind& kind : kReports) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::optional<int> ParsePosition(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Parses the arguments; an error text on wrong usage.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--raw") {
      options.raw = true;
    } else if (arg == "--rules" || arg == "--save") {
      std::optional<std::string> path = value();
      if (!path) return arg + " needs a file";
      (arg == "--rules" ? options.rules : options.save) = std::move(path);
    } else if (arg == "--city" || arg == "--civ") {
      const std::optional<std::string> text = value();
      const std::optional<int> position = text ? ParsePosition(*text) : std::nullopt;
      if (!position) return arg + " needs a position from 0 on";
      (arg == "--city" ? options.city : options.civ) = position;
    } else if (FindReport(arg) != nullptr) {
      options.reports.push_back(arg);
    } else {
      return "unknown argument: " + arg;
    }
  }
  if (options.reports.empty()) options.reports = {"research", "construction", "city", "units"};
  return std::nullopt;
}

// Notices go to standard error; no dialog can be answered here.
class CliPrompts : public SilentPrompts {
 public:
  explicit CliPrompts(std::ostream& err) : err_(err) {}
  void ShowNotice(const Text& message) override {
    err_ << ShownLine(message) << '\n';
    noticeShown_ = true;
  }
  bool NoticeShown() const { return noticeShown_; }

 private:
  std::ostream& err_;
  bool noticeShown_ = false;
};

class ReportPrinter {
 public:
  ReportPrinter(const Viewer& viewer, bool raw, std::ostream& out) : viewer_(viewer), raw_(raw), out_(out) {}

  void Print(const std::vector<std::string>& reports) {
    const bool titled = reports.size() > 1;
    for (const std::string& name : reports) {
      const ReportKind* kind = FindReport(name);
      if (titled) out_ << kind->title << '\n';
      PrintReport(kind->name);
      if (titled) out_ << '\n';
    }
  }

 private:
  void Line(std::string_view text) {
    if (raw_) {
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    } else {
      out_ << ShownLine(text);
    }
    out_ << '\n';
  }

  void Lines(const std::vector<Text>& lines) {
    for (const Text& line : lines) Line(line);
  }

  void Table(std::string_view heading, const RulesTable& table, bool withCost) {
    Line(heading);
    for (std::int64_t i = 0; i < table.Count(); ++i) {
      char index[32];
      std::snprintf(index, sizeof index, "%4lld  ", static_cast<long long>(i));
      Text line = Text(index).append(table.Name(i));
      if (withCost) line += "  (" + DecimalText(table.Cost(i)) + ")";
      Line(line);
    }
  }

  void PrintReport(std::string_view name) {
    const ViewModel& view = viewer_.View();
    const RulesTables& rules = viewer_.State().rules;
    if (name == "research") Lines(view.researchLines);
    if (name == "construction") Lines(view.constructionLines);
    if (name == "city") Lines(view.cityInfoLines);
    if (name == "units") Lines(view.unitsLines);
    if (name == "cities") Lines(view.citySelector.items);
    if (name == "civs") Lines(view.civSelector.items);
    if (name == "rules") {
      Table("BUILDINGS", rules.buildings, true);
      Table("UNIT TYPES", rules.unitTypes, true);
      Table("TECHNOLOGIES", rules.techs, false);
      Table("RACES", rules.races, false);
    }
  }

  const Viewer& viewer_;
  bool raw_;
  std::ostream& out_;
};

bool InSelector(const Selector& selector, int position) {
  return static_cast<std::size_t>(position) < selector.items.size();
}

}  // namespace

int RunReportCli(const std::vector<std::string>& args, const std::string& programPath, std::ostream& out,
                 std::ostream& err) {
  Options options;
  if (const std::optional<std::string> error = ParseOptions(args, options)) {
    err << "mirevane-report: " << *error << "\n" << kUsage;
    return 2;
  }
  if (options.help) {
    out << kUsage;
    return 0;
  }

  CliPrompts prompts(err);
  Viewer viewer(ViewerFolder(programPath), prompts);
  ReportPrinter printer(viewer, options.raw, out);
  try {
    viewer.ReadSettings();
    if (options.rules) {
      viewer.LoadRules(*options.rules);
    } else if (!viewer.LocateAndLoadRules()) {
      return 1;
    }
  } catch (const ViewerError& failure) {
    err << ErrorBoxText(failure.what()) << '\n';
    return 1;
  }

  try {
    if (options.save) {
      viewer.OpenSave(*options.save);
    } else {
      viewer.OpenNewestAutosave();
    }
    if (prompts.NoticeShown()) return 1;
    if (options.city) {
      if (!InSelector(viewer.View().citySelector, *options.city)) {
        err << "mirevane-report: --city " << *options.city << " is outside the city selector ("
            << viewer.View().citySelector.items.size() << " entries)\n";
        return 2;
      }
      viewer.SelectCity(*options.city);
    }
    if (options.civ) {
      if (!InSelector(viewer.View().civSelector, *options.civ)) {
        err << "mirevane-report: --civ " << *options.civ << " is outside the civilization selector ("
            << viewer.View().civSelector.items.size() << " entries)\n";
        return 2;
      }
      viewer.SelectCivilization(*options.civ);
    }
  } catch (const ViewerError& failure) {
    printer.Print(options.reports);
    out.flush();
    err << ErrorBoxText(failure.what()) << '\n';
    return 1;
  }
  printer.Print(options.reports);
  return 0;
}

}  // namespace mirevane
