// What the fuzz targets share: a scratch file per process for the bytes the
// viewer must read from disk, prompts that answer nothing, and the run of every
// command of the viewer over one saved game.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "core/collation.h"
#include "core/cp1252.h"
#include "core/error.h"
#include "reports/history_report.h"
#include "reports/reports.h"
#include "viewer/prompts.h"
#include "viewer/viewer.h"

namespace mirevane::fuzz {

// A folder of this process's own in memory-backed storage when there is one,
// so that writing each input costs no disk traffic; removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    path_ = base / ("mirevane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_, error);
    if (error) {
      std::fprintf(stderr, "fuzz: cannot make %s: %s\n", path_.c_str(), error.message().c_str());
      std::abort();
    }
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder as a prefix ending with the separator.
  std::string Prefix() const { return (path_ / "").string(); }

  // Writes `bytes` as `name`, replacing what was there; gives its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
      std::abort();
    }
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

// The one scratch folder of the process, made on first use.
inline const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

inline SilentPrompts& Prompts() {
  static SilentPrompts prompts;
  return prompts;
}

[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

// Converts every stored line as a list box shows it, which walks each byte
// once more.
inline void ShowAll(const std::vector<Text>& lines, const CodePage& codePage) {
  for (const Text& line : lines) {
    const std::string shown = ShownLine(line, codePage);
    if (shown.find('\0') != std::string::npos) Broken("a shown line holds a NUL");
  }
}

// A list of the view is its entries' lines as shown, ready for a list box.
inline void CheckShown(const Lines& shown, const Lines& stored, const CodePage& codePage) {
  if (shown.size() != stored.size()) Broken("a list and its entries' lines differ in length");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != ShownLine(stored[i], codePage)) Broken("a list differs from its entries' lines");
  }
}

// What must hold of the view after any command, whatever the files held.
inline void CheckView(const Viewer& viewer) {
  const ViewModel& view = viewer.View();
  if (view.civSelector.items.size() > static_cast<std::size_t>(kLeaderSlots)) Broken("more than 32 civilizations");
  const std::size_t research = view.researchLines.size();
  if (research > 2 * static_cast<std::size_t>(kLeaderSlots)) Broken("research report longer than two lines a slot");
  if (view.citySelector.selected >= static_cast<int>(view.citySelector.items.size())) Broken("city selection outside");
  if (view.civSelector.selected >= static_cast<int>(view.civSelector.items.size())) Broken("civ selection outside");
  const CodePage& codePage = viewer.State().codePage;
  CheckShown(view.researchLines, ResearchLines(view.entries.research, codePage), codePage);
  CheckShown(view.constructionLines, ConstructionLines(view.entries.construction, codePage), codePage);
  CheckShown(view.cityInfoLines, CityInfoLines(view.entries.cityInfo), codePage);
  CheckShown(view.unitsLines, UnitsLines(view.entries.units), codePage);
  ShowAll(RenderHistoryLines(view.history, HistoryMeasure::Score), codePage);
}

// The city roster in collation order, the units report most numerous first.
inline void CheckOrder(const Viewer& viewer) {
  const CityRoster& cities = viewer.State().cityRoster;
  for (std::size_t i = 1; i < cities.size(); ++i) {
    if (CompareTexts(cities[i - 1].name, cities[i].name, viewer.State().codePage) > 0)
      Broken("city roster out of order");
  }
  const Lines& units = viewer.View().unitsLines;
  for (std::size_t i = 1; i < units.size(); ++i) {
    if (CompareUnitLines(units[i - 1], units[i]) > 0) Broken("units report out of order");
  }
}

// Everything the window shows but the count of loads.
inline bool SameView(const ViewModel& a, const ViewModel& b) {
  return a.heading == b.heading && a.activePage == b.activePage && a.citySelector.items == b.citySelector.items &&
         a.citySelector.selected == b.citySelector.selected && a.civSelector.items == b.civSelector.items &&
         a.civSelector.selected == b.civSelector.selected && a.researchLines == b.researchLines &&
         a.constructionLines == b.constructionLines && a.cityInfoLines == b.cityInfoLines &&
         a.unitsLines == b.unitsLines && a.entries == b.entries && a.history == b.history;
}

// A failure of the open is its outcome; the viewer never throws.
inline void OpenQuietly(Viewer& viewer, std::string_view saveBytes) {
  viewer.OpenSaveBytes("game.sav", Image(saveBytes));
}

// Opens the saved game of `saveBytes` and picks every city and every
// civilization in turn, as a user clicking through both selectors would. A
// failure ends only the command it arose in, as in the window. Opening the
// same game a second time must show exactly what the first opening showed.
inline void ExerciseViewer(Viewer& viewer, std::string_view saveBytes) {
  Viewer again = viewer;
  OpenQuietly(viewer, saveBytes);
  CheckView(viewer);
  CheckOrder(viewer);
  OpenQuietly(again, saveBytes);
  OpenQuietly(again, saveBytes);
  if (!SameView(viewer.View(), again.View())) Broken("a second opening shows something else");
  const int cities = static_cast<int>(viewer.View().citySelector.items.size());
  for (int i = -1; i < cities; ++i) viewer.SelectCity(i);
  const int civs = static_cast<int>(viewer.View().civSelector.items.size());
  for (int i = -1; i < civs; ++i) viewer.SelectCivilization(i);
  CheckView(viewer);
  CheckOrder(viewer);
}

// Splits one fuzz input into a rules file and a saved game at the first
// kSplitMark; without one, all of it is the rules file and the game is empty.
inline constexpr std::string_view kSplitMark = "\n@@MIREVANE-SAVE@@\n";

struct SplitInput {
  std::string_view rules;
  std::string_view save;
};

inline SplitInput Split(std::string_view input) {
  const std::size_t mark = input.find(kSplitMark);
  if (mark == std::string_view::npos) return {input, {}};
  return {input.substr(0, mark), input.substr(mark + kSplitMark.size())};
}

}  // namespace mirevane::fuzz
