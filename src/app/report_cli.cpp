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
#include "core/edition.h"
#include "core/error.h"
#include "core/file_format.h"
#include "core/game_image.h"
#include "files/game_files.h"
#include "files/settings.h"
#include "reports/history_report.h"
#include "reports/reports.h"
#include "viewer/game_follower.h"
#include "viewer/outcome.h"
#include "viewer/viewer.h"
#include "viewer/window_texts.h"

namespace mirevane {
namespace {

constexpr std::string_view kUsage =
    "usage: mirevane-report [--rules FILE] [--save FILE] [--city N] [--civ N] [--raw] [--json]\n"
    "                       [--encoding NAME] [--verbose] [--follow [--follow-limit N]]\n"
    "                       [--measure score|power|culture] [REPORT ...]\n"
    "       mirevane-report --where\n"
    "       mirevane-report --version\n"
    "\n"
    "Prints what the viewer shows for a saved game.\n"
    "  --rules FILE  the rules file, any name (default: civ3mod.bic in the game's program\n"
    "                folder, else conquests.biq there or in its Conquests folder); a saved\n"
    "                game that carries its own rules is read with those, and needs no\n"
    "                rules file\n"
    "  --save FILE   the saved game (default: the newest autosave)\n"
    "  --city N      pick entry N (from 0) of the city selector\n"
    "  --civ N       pick entry N (from 0) of the civilization selector\n"
    "  --raw         print the bytes of each line as stored, not cut at NUL nor converted\n"
    "  --json        print the whole view as one JSON document instead of reports\n"
    "  --encoding NAME  the code page of the game's texts: windows-1252, gbk, windows-1251,\n"
    "                ... (overrides ENCODING in the settings file; default: judged\n"
    "                from each game's own names)\n"
    "  --verbose     tell on standard error which rules and code page each game is read with\n"
    "  --follow      then print anew for every new or rewritten autosave, until interrupted\n"
    "  --follow-limit N  with --follow: stop after N more games\n"
    "  --measure M   the measure the history report shows: score (default), power, culture\n"
    "  --where       tell which settings file, folders and game are used, and where\n"
    "                the game was looked for\n"
    "REPORT: research, construction, city, units, cities, civs, rules, rivals, technologies, history\n"
    "        (default: research construction city units)\n";

struct Options {
  std::optional<std::string> rules;
  std::optional<std::string> save;
  std::optional<int> city;
  std::optional<int> civ;
  bool raw = false;
  bool help = false;
  bool version = false;
  bool json = false;
  bool verbose = false;
  std::optional<std::string> encoding;
  bool where = false;
  bool follow = false;
  std::optional<int> followLimit;
  HistoryMeasure measure = HistoryMeasure::Score;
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
    {"history", "[History]"},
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

// A word on the command line that is neither an option nor a report: told in
// one line, without the usage.
struct UnknownWord {
  std::string message;
};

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
    } else if (arg == "--version") {
      options.version = true;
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
    } else if (arg == "--measure") {
      const std::optional<std::string> name = value();
      const std::optional<HistoryMeasure> measure = name ? HistoryMeasureNamed(*name) : std::nullopt;
      if (!measure) return arg + " needs score, power or culture";
      options.measure = *measure;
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
    } else if (arg.starts_with("-")) {
      throw UnknownWord{"unknown option " + arg + "; see --help"};
    } else {
      throw UnknownWord{"unknown report " + arg + "; see --help"};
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
  void ShowNotice(const Text& message) override { err_ << SystemTextToUtf8(UpToFirstNul(message)) << '\n'; }

 private:
  std::ostream& err_;
};

class ReportPrinter {
 public:
  ReportPrinter(const Viewer& viewer, bool raw, HistoryMeasure measure, std::ostream& out)
      : viewer_(viewer), raw_(raw), measure_(measure), out_(out) {}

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
  // A line as stored: its bytes with --raw, else as the window shows it.
  void Line(std::string_view text) {
    if (raw_) {
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    } else {
      out_ << ShownLine(text, viewer_.State().codePage);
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

  // A list of the view: as shown, or with --raw the lines its entries make
  // as stored.
  template <class Stored>
  void ViewLines(const std::vector<Text>& shown, Stored stored) {
    if (raw_) {
      Lines(stored());
    } else {
      Utf8Lines(shown);
    }
  }

  // The names of a roster up to their first NUL, as the selector holds them.
  template <class Roster>
  static std::vector<Text> RosterNames(const Roster& roster) {
    std::vector<Text> names;
    for (const auto& entry : roster) names.push_back(UpToFirstNul(entry.name));
    return names;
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
    const ViewerState& state = viewer_.State();
    const RulesTables& rules = state.Rules();
    const ReportEntries& entries = view.entries;
    if (name == "research")
      ViewLines(view.researchLines, [&] { return ResearchLines(entries.research, state.codePage); });
    if (name == "construction") {
      ViewLines(view.constructionLines, [&] { return ConstructionLines(entries.construction, state.codePage); });
    }
    if (name == "city") ViewLines(view.cityInfoLines, [&] { return CityInfoLines(entries.cityInfo); });
    if (name == "units") ViewLines(view.unitsLines, [&] { return UnitsLines(entries.units); });
    if (name == "cities") ViewLines(view.citySelector.items, [&] { return RosterNames(state.cityRoster); });
    if (name == "civs") ViewLines(view.civSelector.items, [&] { return RosterNames(state.civRoster); });
    if (name == "history") Lines(RenderHistoryLines(view.history, measure_));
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
  HistoryMeasure measure_;
  std::ostream& out_;
};

// "mirevane-report: <file>: <message>" for a file that cannot be read; with
// --json the document carries the message as its error. Exit status 1.
int FileFailure(const Viewer& viewer, const Options& options, std::string_view file, const std::string& message,
                std::ostream& out, std::ostream& err) {
  if (options.json) out << MakeJsonReport(viewer, message, options.follow).text;
  err << "mirevane-report: " << file << ": " << message << '\n';
  return 1;
}

// Whether a rules file is there to be loaded: the found game's, or one in the
// program folder.
bool RulesFileFound(const Viewer& viewer) {
  const ViewerState& state = viewer.State();
  return state.setup.rulesFile || LocateRulesFile(state.programFolder) || LocateConquestsRulesFile(state.programFolder);
}

// Whether the saved game at `path` carries rules of its own (a Conquests
// save made with custom rules or a scenario). False when it cannot be read:
// the open that follows tells why.
bool CarriesItsOwnRules(const Text& path) {
  if (path.empty() || !PathExists(path)) return false;
  try {
    const Image image = ReadGameImage(path);
    return SaveRulesBlock(image, DetectSaveEdition(image)).has_value();
  } catch (const ViewerError&) {
    return false;
  }
}

bool InSelector(const Selector& selector, int position) {
  return static_cast<std::size_t>(position) < selector.items.size();
}

// Opens the game (the newest autosave when `save` is none), picks the city and
// the civilization asked for, and prints. Returns the exit status.
int ShowGame(Viewer& viewer, const Options& options, const std::optional<std::string>& save, std::ostream& out,
             std::ostream& err) {
  const auto print = [&](std::optional<std::string> error) {
    if (options.json) {
      const JsonReport report = MakeJsonReport(viewer, std::move(error), options.follow);
      out << report.text;
      out.flush();
      return report.failed ? 1 : 0;
    }
    // Followed, each game starts with a line that names it.
    if (options.follow) out << "== " << viewer.View().heading << '\n';
    ReportPrinter(viewer, options.raw, options.measure, out).Print(options.reports);
    out.flush();
    if (error) err << ErrorBoxText(*error) << '\n';
    return error ? 1 : 0;
  };
  Outcome opened;
  if (save) {
    // A file named on the command line that cannot be read is named in the message.
    if (!PathExists(*save)) return FileFailure(viewer, options, *save, Text(kSaveNotFound), out, err);
    Image bytes;
    try {
      bytes = ReadGameImage(*save);
    } catch (const ViewerError& failure) {
      return FileFailure(viewer, options, *save, failure.what(), out, err);
    }
    opened = Attempt([&] { viewer.OpenSaveBytes(*save, std::move(bytes)); });
  } else {
    opened = Attempt([&] { return viewer.OpenNewestAutosave(); });
  }
  if (opened.kind == OutcomeKind::Failed) return print(opened.message);
  if (const std::optional<Text> notice = NoticeOf(opened)) {
    err << SystemTextToUtf8(UpToFirstNul(*notice)) << '\n';
    if (options.json) out << MakeJsonReport(viewer, *notice, options.follow).text;
    return 1;
  }
  if (options.verbose) err << viewer.View().heading << ": " << viewer.View().rulesInUse << '\n';
  if (options.verbose) err << viewer.View().heading << ": " << viewer.View().codePageInUse << '\n';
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
    const Outcome picked = Attempt([&] { (viewer.*pick.select)(*pick.position); });
    if (picked.kind == OutcomeKind::Failed) return print(picked.message);
  }
  return print(std::nullopt);
}

// Prints anew for every autosave the game writes from now on, once it is
// written whole: two looks half a second apart must find the folder the same.
int FollowGame(Viewer& viewer, const Options& options, std::ostream& out, std::ostream& err) {
  GameFollower follower(viewer.State().autosaveFolder);
  int status = 0;
  for (int shown = 0; !options.followLimit || shown < *options.followLimit;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMilliseconds));
    const std::optional<Text> path = follower.Look();
    if (!path) continue;
    status = ShowGame(viewer, options, *path, out, err);
    ++shown;
  }
  return status;
}

}  // namespace

int RunReportCli(const std::vector<std::string>& args, const std::string& programPath, std::ostream& out,
                 std::ostream& err) {
  Options options;
  try {
    if (const std::optional<std::string> error = ParseOptions(args, options)) {
      err << "mirevane-report: " << *error << "\n" << kUsage;
      return 2;
    }
  } catch (const UnknownWord& word) {
    err << "mirevane-report: " << word.message << '\n';
    return 2;
  }
  if (options.help) {
    out << kUsage;
    return 0;
  }
  if (options.version) {
    out << "mirevane-report " << kVersion << '\n';
    return 0;
  }

  CliPrompts prompts(err);
  Viewer viewer(FolderPart(programPath), prompts);
  viewer.ReadSettings();
  if (options.encoding && !viewer.UseCodePage(*options.encoding)) {
    err << "mirevane-report: --encoding " << *options.encoding << " names no code page this program knows\n" << kUsage;
    return 2;
  }
  if (options.where) {
    for (const Text& line : DescribeGameSetup(viewer.State().setup)) out << line << '\n';
    return 0;
  }
  Outcome rules;
  if (options.rules) {
    try {
      viewer.LoadRules(*options.rules);
    } catch (const FileRefused& refused) {
      rules = {OutcomeKind::RulesRefused, refused.what()};
    } catch (const ViewerError& failure) {
      return FileFailure(viewer, options, *options.rules, failure.what(), out, err);
    }
  } else if (!RulesFileFound(viewer) &&
             CarriesItsOwnRules(options.save ? Text(*options.save) : NewestAutosave(viewer.State().autosaveFolder))) {
    // Nothing to load: the game names everything through its own rules.
  } else {
    rules = Attempt([&] { return viewer.LocateAndLoadRules() ? Outcome{} : Outcome{OutcomeKind::RulesNotFound, {}}; });
  }
  if (rules.kind == OutcomeKind::Done) {
    if (std::optional<Text> refusal = viewer.RulesRefusal(options.save)) rules = {OutcomeKind::RulesRefused, *refusal};
  }
  if (rules.kind != OutcomeKind::Done) {
    const std::optional<Text> error = ErrorOf(rules);
    const Text message = error ? *error : NoticeOf(rules).value_or(Text());
    err << (error ? ErrorBoxText(message) : SystemTextToUtf8(UpToFirstNul(message))) << '\n';
    if (options.json) out << MakeJsonReport(viewer, message, false).text;
    return 1;
  }

  const int status = ShowGame(viewer, options, options.save, out, err);
  if (!options.follow) return status;
  return FollowGame(viewer, options, out, err);
}

}  // namespace mirevane
