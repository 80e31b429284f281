#include "app/report_cli.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>

#include "app/json_report.h"
#include "core/code_page.h"
#include "core/cp1252.h"
#include "core/error.h"
#include "files/autosave_watch.h"
#include "files/game_files.h"
#include "files/settings.h"
#include "viewer/viewer.h"

namespace mirevane {
namespace {

constexpr std::string_view kUsage =
    "usage: mirevane-report [--rules FILE] [--save FILE] [--city N] [--civ N] [--raw] [--json]\n"
    "                       [--encoding NAME] [--verbose] [--follow [--follow-limit N]] [REPORT ...]\n"
    "       mirevane-report --where\n"
    "\n"
    "Prints what the viewer shows for a saved game.\n"
    "  --rules FILE  the rules file, any name (default: civ3mod.bic in the game's program\n"
    "                folder, else conquests.biq there or in its Conquests folder); a saved\n"
    "                game that carries its own rules is read with those\n"
    "  --save FILE   the saved game (default: the newest autosave)\n"
    "  --city N      pick entry N (from 0) of the city selector\n"
    "  --civ N       pick entry N (from 0) of the civilization selector\n"
    "  --raw         print the bytes of each line as stored, not cut at NUL nor converted\n"
    "  --json        print the whole view as one JSON document instead of reports\n"
    "  --encoding NAME  the code page of the game's texts: windows-1252 (default), gbk,\n"
    "                windows-1251, ... (overrides ENCODING in the settings file)\n"
    "  --verbose     tell on standard error which rules each game is read with\n"
    "  --follow      then print anew for every new or rewritten autosave, until interrupted\n"
    "  --follow-limit N  with --follow: stop after N more games\n"
    "  --where       tell which settings file, folders and game are used, and where\n"
    "                the game was looked for\n"
    "REPORT: research, construction, city, units, cities, civs, rules, rivals, technologies\n"
    "        (default: research construction city units)\n";

struct Options {
  std::optional<std::string> rules;
  std::optional<std::string> save;
  std::optional<int> city;
  std::optional<int> civ;
  bool raw = false;
  bool help = false;
  bool json = false;
  bool verbose = false;
  std::optional<std::string> encoding;
  bool where = false;
  bool follow = false;
  std::optional<int> followLimit;
  std::vector<std::string> reports;
};

struct ReportKind {
  std::string_view name;
  std::string_view title;
};

constexpr ReportKind kReports[] = {
    {"research", "[Research]"},
    {"construction", "[Construction]"},
    {"city", "[City Info]"},
    {"units", "[Units]"},
    {"cities", "[Cities]"},
    {"civs", "[Civilizations]"},
    {"rules", "[Rules]"},
    {"rivals", "[Rivals]"},
    {"technologies", "[Technologies]"},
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
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--encoding") {
      std::optional<std::string> name = value();
      if (!name) return arg + " needs a code page name";
      options.encoding = std::move(name);
    } else if (arg == "--where") {
      options.where = true;
    } else if (arg == "--follow") {
      options.follow = true;
    } else if (arg == "--follow-limit") {
      const std::optional<std::string> text = value();
      options.followLimit = text ? ParsePosition(*text) : std::nullopt;
      if (!options.followLimit || *options.followLimit == 0) return arg + " needs a count from 1 on";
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
  if (options.followLimit && !options.follow) return std::string("--follow-limit needs --follow");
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
    lastNotice_ = message;
  }
  const Text& LastNotice() const { return lastNotice_; }
  bool NoticeShown() const { return noticeShown_; }
  void Forget() { noticeShown_ = false; }

 private:
  std::ostream& err_;
  bool noticeShown_ = false;
  Text lastNotice_;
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

  // Lines made UTF-8 already: printed as they are, also with --raw.
  void Utf8Lines(const std::vector<Text>& lines) {
    for (const Text& line : lines) out_ << line << '\n';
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
    const RulesTables& rules = viewer_.State().Rules();
    if (name == "research") Lines(view.researchLines);
    if (name == "construction") Lines(view.constructionLines);
    if (name == "city") Lines(view.cityInfoLines);
    if (name == "units") Lines(view.unitsLines);
    if (name == "cities") Lines(view.citySelector.items);
    if (name == "civs") Lines(view.civSelector.items);
    if (name == "rivals") Utf8Lines(RivalsReport(view.rivals));
    if (name == "technologies") Utf8Lines(TechnologiesReport(view.rivals));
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

// Opens the game (the newest autosave when `save` is none), picks the city and
// the civilization asked for, and prints. Returns the exit status.
int ShowGame(Viewer& viewer, CliPrompts& prompts, const Options& options, const std::optional<std::string>& save,
             std::ostream& out, std::ostream& err) {
  prompts.Forget();
  const auto print = [&](std::optional<std::string> error) {
    if (options.json) {
      const JsonReport report = MakeJsonReport(viewer, std::move(error), options.follow);
      out << report.text;
      out.flush();
      return report.failed ? 1 : 0;
    }
    // Followed, each game starts with a line that names it.
    if (options.follow) out << "== " << ShownLine(viewer.View().heading) << '\n';
    ReportPrinter(viewer, options.raw, out).Print(options.reports);
    out.flush();
    if (error) err << ErrorBoxText(*error) << '\n';
    return error ? 1 : 0;
  };
  try {
    if (save) {
      viewer.OpenSave(*save);
    } else {
      viewer.OpenNewestAutosave();
    }
    if (prompts.NoticeShown()) {
      if (options.json) out << MakeJsonReport(viewer, prompts.LastNotice(), options.follow).text;
      return 1;
    }
    if (options.verbose) err << ShownLine(viewer.View().heading) << ": " << viewer.View().rulesInUse << '\n';
    const struct {
      const std::optional<int>& position;
      const Selector& selector;
      const char* option;
      const char* name;
      void (Viewer::*select)(int);
    } picks[] = {
        {options.city, viewer.View().citySelector, "--city", "city", &Viewer::SelectCity},
        {options.civ, viewer.View().civSelector, "--civ", "civilization", &Viewer::SelectCivilization},
    };
    for (const auto& pick : picks) {
      if (!pick.position) continue;
      if (!InSelector(pick.selector, *pick.position)) {
        err << "mirevane-report: " << pick.option << ' ' << *pick.position << " is outside the " << pick.name
            << " selector (" << pick.selector.items.size() << " entries)\n";
        return 2;
      }
      (viewer.*pick.select)(*pick.position);
    }
  } catch (const ViewerError& failure) {
    return print(failure.what());
  }
  return print(std::nullopt);
}

// Prints anew for every autosave the game writes from now on, once it is
// written whole: two looks half a second apart must find the folder the same.
int FollowGame(Viewer& viewer, CliPrompts& prompts, const Options& options, std::ostream& out, std::ostream& err) {
  const Text folder = viewer.State().autosaveFolder;
  SettleCheck check(TakeAutosaveSnapshot(folder));
  int status = 0;
  for (int shown = 0; !options.followLimit || shown < *options.followLimit;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMilliseconds));
    const std::optional<Text> name = check.Look(TakeAutosaveSnapshot(folder));
    if (!name) continue;
    status = ShowGame(viewer, prompts, options, folder + *name, out, err);
    ++shown;
  }
  return status;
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
  viewer.ReadSettings();
  if (options.encoding && !SetGameCodePage(*options.encoding)) {
    err << "mirevane-report: --encoding " << *options.encoding << " names no code page this program knows\n" << kUsage;
    return 2;
  }
  if (options.where) {
    for (const Text& line : DescribeGameSetup(viewer.State().setup)) out << line << '\n';
    return 0;
  }
  try {
    if (options.rules) {
      viewer.LoadRules(*options.rules);
    } else if (!viewer.LocateAndLoadRules()) {
      if (options.json) out << MakeJsonReport(viewer, Text(kRulesNotFound), false).text;
      return 1;
    }
  } catch (const ViewerError& failure) {
    if (options.json) out << MakeJsonReport(viewer, failure.what(), false).text;
    err << ErrorBoxText(failure.what()) << '\n';
    return 1;
  }

  const int status = ShowGame(viewer, prompts, options, options.save, out, err);
  if (!options.follow) return status;
  return FollowGame(viewer, prompts, options, out, err);
}

}  // namespace mirevane
