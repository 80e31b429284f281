/*
 * Turns command-line words into printed reports, or JSON documents, of a starting game and, when
 * following, of later autosaves. RunReportCli parses the words into Options, answers the requests
 * that need no game, then has one Presenter load the rules before it opens the game. ShowGame
 * applies the picks and prints, and FollowGame sends each later game through it again. The
 * presenter's viewer is the shared state: picks go through the presenter, and the printing
 * functions read the result. Exit status is 0 for success, 1 for a failure or notice, 2 for wrong
 * usage or a pick outside its selector.
 */
#include "app/report_cli.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>

#include "app/json_report.h"
#include "core/code_page.h"
#include "core/error.h"
#include "files/game_files.h"
#include "files/settings.h"
#include "reports/history_report.h"
#include "viewer/game_follower.h"
#include "viewer/outcome.h"
#include "viewer/page_registry.h"
#include "viewer/presenter.h"
#include "viewer/viewer.h"
#include "viewer/window_texts.h"

namespace mirevane {
namespace {

// The usage text: the options, then the selectors' options and the reports
// of `pages`.
std::string Usage(const PageRegistry& pages) {
  // The first line and the selectors' help grow in the same pass, so both list the options in the
  // registry's order.
  std::string usage = "usage: mirevane-report [--rules FILE] [--save FILE]";
  std::string selectorHelp;
  for (const PageRow& row : pages.Rows()) {
    if (!row.selector || row.selector->option.empty()) continue;
    const std::string option = std::string(row.selector->option) + " N";
    usage += " [" + option + "]";
    // Pads the option to 14 columns: 8 characters get 6 spaces. From 14 on it gets one space, as
    // the unsigned subtraction would otherwise reach zero or wrap round.
    selectorHelp += "  " + option + std::string(option.size() < 14 ? 14 - option.size() : 1, ' ') +
                    "pick entry N (from 0) of the " + std::string(row.selector->noun) + " selector\n";
  }
  usage +=
      " [--raw] [--json]\n"
      "                       [--encoding NAME] [--verbose] [--follow [--follow-limit N]]\n"
      "                       [--measure score|power|culture] [--width N] [REPORT ...]\n"
      "       mirevane-report --where\n"
      "       mirevane-report --version\n"
      "\n"
      "Prints what the viewer shows for a saved game.\n"
      "  --rules FILE  the rules file, any name (default: civ3mod.bic in the game's program\n"
      "                folder, else conquests.biq there or in its Conquests folder); a saved\n"
      "                game that carries its own rules is read with those, and needs no\n"
      "                rules file\n"
      "  --save FILE   the saved game (default: the newest autosave)\n";
  usage += selectorHelp;
  usage +=
      "  --raw         print the bytes of each line as stored, not cut at NUL nor converted\n"
      "  --json        print the whole view as one JSON document instead of reports\n"
      "  --encoding NAME  the code page of the game's texts: windows-1252, gbk, windows-1251,\n"
      "                ... (overrides ENCODING in the settings file; default: judged\n"
      "                from each game's own names)\n"
      "  --verbose     tell on standard error which rules and code page each game is read with,\n"
      "                and where the game's records disagree with each other or with a report\n"
      "  --follow      then print anew for every new or rewritten autosave, until interrupted\n"
      "  --follow-limit N  with --follow: stop after N more games\n"
      "  --measure M   the measure the history report shows: score (default), power, culture\n"
      "  --width N     the widest the map report may be, in columns (default 80, at least 10)\n"
      "  --where       tell which settings file, folders and game are used, and where\n"
      "                the game was looked for\n";
  const auto join = [](const std::vector<std::string_view>& names, std::string_view separator) {
    std::string joined;
    for (const std::string_view name : names)
      joined += (joined.empty() ? "" : std::string(separator)) + std::string(name);
    return joined;
  };
  usage += "REPORT: " + join(pages.ReportNames(), ", ") + "\n";
  usage += "        (default: " + join(pages.DefaultReports(), " ") + ")\n";
  return usage;
}

// An entry picked in a page's selector from the command line.
struct Pick {
  // Points into the registry, which must outlive the pick. Picks are sorted by this address, which
  // gives the registry's order only while the rows lie in one array.
  const PageRow* row;
  // Counted from 0 and never negative; the upper bound is known only once a game is open, so
  // ShowGame checks it.
  int position;
};

struct Options {
  std::optional<std::string> rules;
  std::optional<std::string> save;
  std::vector<Pick> picks;  // in the registry's order
  bool raw = false;
  bool help = false;
  bool version = false;
  bool json = false;
  bool verbose = false;
  std::optional<std::string> encoding;
  bool where = false;
  bool follow = false;
  // At least 1 when set; unset means following has no end.
  std::optional<int> followLimit;
  HistoryMeasure measure = HistoryMeasure::Score;
  int columns = kMapColumns;
  // In the order given, repeats included: a report named twice is printed twice.
  std::vector<const PageRow*> reports;
};

// Accepts a whole word of decimal digits only: "12" gives 12, while "", "12x", "+3", "-1" and a
// number too large for int give nothing.
std::optional<int> ParsePosition(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Wrong usage: told with the usage text after it, or for a word that is
// neither an option nor a report in one line.
struct UsageError {
  std::string message;
  bool withUsage = true;
};

// The row whose selector the option `arg` picks in; none for another word.
const PageRow* SelectorOption(const PageRegistry& pages, std::string_view arg) {
  for (const PageRow& row : pages.Rows()) {
    if (row.selector && !row.selector->option.empty() && row.selector->option == arg) return &row;
  }
  return nullptr;
}

// Parses the arguments; what is wrong on wrong usage.
std::optional<UsageError> ParseOptions(const PageRegistry& pages, const std::vector<std::string>& args,
                                       Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word by moving the loop's own index, so the loop does not parse it again. The
    // word is taken whatever it looks like: "--save --json" names a file "--json".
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
      if (!name) return UsageError{arg + " needs a code page name"};
      options.encoding = std::move(name);
    } else if (arg == "--measure") {
      const std::optional<std::string> name = value();
      // A missing word and an unknown name both end as no measure, and so in the same message.
      const std::optional<HistoryMeasure> measure = name ? HistoryMeasureNamed(*name) : std::nullopt;
      if (!measure) return UsageError{arg + " needs score, power or culture"};
      options.measure = *measure;
    } else if (arg == "--width") {
      const std::optional<std::string> text = value();
      const std::optional<int> columns = text ? ParsePosition(*text) : std::nullopt;
      if (!columns || *columns < kNarrowestMap) return UsageError{arg + " needs a width of 10 columns or more"};
      options.columns = *columns;
    } else if (arg == "--where") {
      options.where = true;
    } else if (arg == "--follow") {
      options.follow = true;
    } else if (arg == "--follow-limit") {
      const std::optional<std::string> text = value();
      options.followLimit = text ? ParsePosition(*text) : std::nullopt;
      // ParsePosition lets 0 through, so it is refused here.
      if (!options.followLimit || *options.followLimit == 0) return UsageError{arg + " needs a count from 1 on"};
    } else if (arg == "--rules" || arg == "--save") {
      std::optional<std::string> path = value();
      if (!path) return UsageError{arg + " needs a file"};
      (arg == "--rules" ? options.rules : options.save) = std::move(path);
    } else if (const PageRow* row = SelectorOption(pages, arg)) {
      const std::optional<std::string> text = value();
      const std::optional<int> position = text ? ParsePosition(*text) : std::nullopt;
      if (!position) return UsageError{arg + " needs a position from 0 on"};
      // The last pick of a selector wins: positions 1 and then 3 leave only 3, so a row has at
      // most one pick.
      std::erase_if(options.picks, [&](const Pick& pick) { return pick.row == row; });
      options.picks.push_back({row, *position});
    } else if (const PageRow* report = pages.Report(arg)) {
      options.reports.push_back(report);
    } else if (arg.starts_with("-")) {
      return UsageError{"unknown option " + arg + "; see --help", false};
    } else {
      return UsageError{"unknown report " + arg + "; see --help", false};
    }
  }
  // Checked after the loop, so that --follow may stand before or after its limit.
  if (options.followLimit && !options.follow) return UsageError{"--follow-limit needs --follow"};
  if (options.reports.empty()) {
    for (const std::string_view name : pages.DefaultReports()) options.reports.push_back(pages.Report(name));
  }
  // A game's pages are picked in the registry's order, whatever the order asked.
  std::sort(options.picks.begin(), options.picks.end(), [](const Pick& a, const Pick& b) { return a.row < b.row; });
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

// Prints the reports asked for, each under its title when there are several.
void PrintReports(const Viewer& viewer, const Options& options, std::ostream& out) {
  // A single report is printed as bare lines; two or more each get a title line before and an
  // empty line after.
  const bool titled = options.reports.size() > 1;
  const PageSource source{viewer.View(), viewer.State(), options.raw, options.measure, options.columns};
  for (const PageRow* row : options.reports) {
    if (titled) out << row->title << '\n';
    for (const Text& line : row->lines(source)) {
      // Written by length, so that NUL bytes kept by --raw go out too.
      out.write(line.data(), static_cast<std::streamsize>(line.size()));
      out << '\n';
    }
    if (titled) out << '\n';
  }
}

// "mirevane-report: <file>: <message>" for a file named on the command line
// that cannot be read (`file` UTF-8); with --json the document carries the
// message as its error. Exit status 1.
int FileFailure(const Viewer& viewer, const PageRegistry& pages, const Options& options, std::string_view file,
                const std::string& message, std::ostream& out, std::ostream& err) {
  // Following makes the document compact, which keeps a stream at one document per line.
  if (options.json) out << MakeJsonReport(viewer, pages, message, options.follow).text;
  err << "mirevane-report: " << file << ": " << message << '\n';
  return 1;
}

// A failure of a whole file named on the command line, which the frame names.
bool NamesItsFileOnly(const Failure& failure) { return !failure.file.empty() && failure.place.empty(); }

// For a selector of 3 entries, 0 to 2 are inside; an empty one has no valid position.
bool InSelector(const Selector& selector, int position) {
  return static_cast<std::size_t>(position) < selector.items.size();
}

// With --verbose: what the reports printed or written have to tell besides
// their lines, each line under the game's heading.
void TellNotes(const Viewer& viewer, const PageRegistry& pages, const Options& options, std::ostream& err) {
  const PageSource source{viewer.View(), viewer.State(), false, options.measure, options.columns};
  // With --json the reports named on the command line play no part: the rows are those that have a
  // member in the document.
  const std::vector<const PageRow*> rows = options.json ? pages.JsonMembers() : options.reports;
  for (const PageRow* row : rows) {
    if (!row->notes) continue;
    for (const Text& note : row->notes(source)) err << viewer.View().heading << ": " << note << '\n';
  }
}

// The reports printed or written whose part of the file is damaged: each
// told on standard error, naming the file. Returns the exit status: 1 when
// there was one.
int TellFailures(const Viewer& viewer, const PageRegistry& pages, const Options& options, std::ostream& err) {
  const PageSource source{viewer.View(), viewer.State(), false, options.measure, options.columns};
  const std::vector<const PageRow*> rows = options.json ? pages.JsonMembers() : options.reports;
  int status = 0;
  // Goes on after the first failure, so that every damaged part among these rows is told.
  for (const PageRow* row : rows) {
    if (!row->failure) continue;
    if (const std::optional<Failure> failure = row->failure(source)) {
      err << "mirevane-report: " << failure->Shown() << '\n';
      status = 1;
    }
  }
  return status;
}

// Tells what opening a game did and prints what it shows, with the entries
// asked for picked. Returns the exit status.
int ShowGame(Presenter& presenter, const PageRegistry& pages, const Options& options, const Outcome& opened,
             std::ostream& out, std::ostream& err) {
  const Viewer& viewer = presenter.TheViewer();
  // Prints what the viewer holds even when there is an error, so the reports still come out beside
  // the message. Notes are left out in that case.
  const auto print = [&](std::optional<std::string> error) {
    if (options.verbose && !error) TellNotes(viewer, pages, options, err);
    int status = 0;
    if (options.json) {
      const JsonReport report = MakeJsonReport(viewer, pages, std::move(error), options.follow);
      out << report.text;
      // Flushed for each game, so that a reader at the other end of a pipe gets it now and not
      // when the buffer fills.
      out.flush();
      status = report.failed ? 1 : 0;
    } else {
      // Followed, each game starts with a line that names it.
      if (options.follow) out << "== " << viewer.View().heading << '\n';
      PrintReports(viewer, options, out);
      out.flush();
      if (error) err << ErrorBoxText(*error) << '\n';
      status = error ? 1 : 0;
    }
    // Either kind of failure is enough for status 1: reports printed without an error but with one
    // damaged part give max(0, 1) = 1.
    return std::max(status, TellFailures(viewer, pages, options, err));
  };
  // A failure of the whole file prints no reports, only the message and, with --json, the
  // document. One that names a place, or no file, goes through print.
  if (opened.kind == OutcomeKind::Failed) {
    if (NamesItsFileOnly(opened.failure)) {
      return FileFailure(viewer, pages, options, opened.failure.file, opened.failure.message, out, err);
    }
    return print(opened.failure.Shown());
  }
  if (const std::optional<Text> notice = NoticeOf(opened)) {
    // A saved game named on the command line is named in the message.
    if (!opened.failure.file.empty())
      return FileFailure(viewer, pages, options, opened.failure.file, *notice, out, err);
    err << SystemTextToUtf8(UpToFirstNul(*notice)) << '\n';
    if (options.json) out << MakeJsonReport(viewer, pages, *notice, options.follow).text;
    return 1;
  }
  // Told only after opening, since a saved game that carries its own rules is read with those.
  if (options.verbose) err << viewer.View().heading << ": " << viewer.View().rulesInUse << '\n';
  if (options.verbose) err << viewer.View().heading << ": " << viewer.View().codePageInUse << '\n';
  for (const Pick& pick : options.picks) {
    const PageSelector& selector = *pick.row->selector;
    // Looked up anew for each pick, so the position is checked against the view as the earlier
    // picks left it.
    const Selector& model = viewer.View().*selector.model;
    if (!InSelector(model, pick.position)) {
      err << "mirevane-report: " << selector.option << ' ' << pick.position << " is outside the " << selector.noun
          << " selector (" << model.items.size() << " entries)\n";
      // Nothing has been printed on `out` for this game yet; the picks before this one have
      // already been applied.
      return 2;
    }
    const Outcome picked = presenter.Pick(pages.PageIndexOf(pick.row->name), pick.position);
    // A failed pick drops the remaining ones and prints the view with the error.
    if (picked.kind == OutcomeKind::Failed) return print(picked.failure.Shown());
  }
  return print(std::nullopt);
}

// Prints anew for every autosave the game writes from now on, once it is
// written whole, as the windows follow it; the entries asked for are picked
// again in each.
int FollowGame(Presenter& presenter, const PageRegistry& pages, const Options& options, std::ostream& out,
               std::ostream& err) {
  presenter.SetFollowing(true);
  int status = 0;
  // Only games that were shown count, not the looks that found nothing, nor the starting game.
  // With a limit of 2 the loop ends after the second new game.
  for (int shown = 0; !options.followLimit || shown < *options.followLimit;) {
    // Paces the loop; without the wait it would spin while there is no new game.
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMilliseconds));
    const std::optional<Outcome> opened = presenter.FollowStep(presenter.ActivePage(presenter.TheViewer().View()));
    if (!opened) continue;
    // A game that fails does not end the following, and the status returned is that of the last
    // game alone.
    status = ShowGame(presenter, pages, options, *opened, out, err);
    ++shown;
  }
  return status;
}

}  // namespace

int RunReportCli(const std::vector<std::string>& args, const std::string& programPath, std::ostream& out,
                 std::ostream& err, const PageRegistry& pages) {
  Options options;
  // On wrong usage the options may be half filled, so nothing reads them after this.
  if (const std::optional<UsageError> error = ParseOptions(pages, args, options)) {
    err << "mirevane-report: " << error->message << '\n';
    if (error->withUsage) err << Usage(pages);
    return 2;
  }
  if (options.help) {
    out << Usage(pages);
    return 0;
  }
  if (options.version) {
    out << "mirevane-report " << kVersion << '\n';
    return 0;
  }

  // Declared before the presenter, so that it is destroyed after it.
  CliPrompts prompts(err);
  Presenter presenter(FolderPart(programPath), prompts, pages);
  // Checked here and not while parsing, so --help and --version are answered even beside an
  // unknown name; --where is not.
  if (options.encoding && !CodePage::Named(*options.encoding)) {
    presenter.ReadSettings();  // its notices come first, as at every start
    err << "mirevane-report: --encoding " << *options.encoding << " names no code page this program knows\n"
        << Usage(pages);
    return 2;
  }
  if (options.where) {
    presenter.ReadSettings();
    out << presenter.WhereTheGameIs() << '\n';
    return 0;
  }
  const Viewer& viewer = presenter.TheViewer();
  const Outcome rules = presenter.StartWithRules({options.rules, options.save, options.encoding});
  // A whole file that cannot be read is reported by name; any other outcome short of Done is
  // handled below.
  if (rules.kind == OutcomeKind::Failed && NamesItsFileOnly(rules.failure)) {
    return FileFailure(viewer, pages, options, rules.failure.file, rules.failure.message, out, err);
  }
  if (rules.kind != OutcomeKind::Done) {
    const std::optional<Text> error = ErrorOf(rules);
    // An outcome that is no error is told by its notice, or by an empty text if it has none.
    const Text message = error ? *error : NoticeOf(rules).value_or(Text());
    err << (error ? ErrorBoxText(message) : SystemTextToUtf8(UpToFirstNul(message))) << '\n';
    // Never compact, even with --follow: the program ends here, so no stream of documents follows.
    if (options.json) out << MakeJsonReport(viewer, pages, message, false).text;
    return 1;
  }

  const int status = ShowGame(presenter, pages, options, presenter.OpenStartingGame(), out, err);
  // With --follow the starting game's status is dropped, and even a failure there does not keep
  // the following from starting.
  if (!options.follow) return status;
  return FollowGame(presenter, pages, options, out, err);
}

}  // namespace mirevane
