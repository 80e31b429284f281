// Damaged game files through the built mirevane-report: truncated, bit-flipped,
// overwritten, spliced and tag-stuffed copies of the sample game and of the real
// game files. Every run must end by itself with status 0 (reports printed) or 1
// (a failure, with its message): never a signal, a sanitizer's report or a hang.
// The well-formed files themselves must still give exactly their reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "builder/sample_game.h"
#include "core/game_image.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using test::ProgramRun;
using test::RunProgram;
using test::ScratchFolder;

const std::filesystem::path kRealData = MIREVANE_REAL_DATA;
const std::filesystem::path kTestData = MIREVANE_TEST_DATA;
const std::vector<std::string> kAllReports = {"research", "construction", "city", "units", "cities", "civs", "rules"};

// Generous: the slowest run, a damaged real game under the sanitizers, takes
// well under a second; only a hang comes near this.
constexpr int kTimeLimitSeconds = 60;
constexpr int kSampleCases = 240;
constexpr int kRealCases = 40;

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// FNV-1a: a fingerprint of a real game's reports, which stay out of the project.
std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// Damages copies of well-formed files, each way described for the failure
// message. A fixed seed makes every run of the test make the same files.
class Damager {
 public:
  explicit Damager(std::uint32_t seed) : random_(seed) {}

  Image Damage(const Image& base, const std::vector<const Image*>& donors, std::string& how) {
    Image bytes = base;
    switch (Below(6)) {
      case 0: {
        const std::size_t length = Below(bytes.size() + 1);
        bytes.resize(length);
        how += "truncated to " + std::to_string(length) + " bytes; ";
        break;
      }
      case 1: {
        const std::size_t flips = 1 + Below(16);
        for (std::size_t i = 0; i < flips && !bytes.empty(); ++i)
          bytes[Below(bytes.size())] ^= static_cast<char>(1 << Below(8));
        how += std::to_string(flips) + " bits flipped; ";
        break;
      }
      case 2:
        OverwriteField(bytes, how);
        break;
      case 3: {
        const Image& donor = *donors[Below(donors.size())];
        const std::size_t cut = Below(bytes.size() + 1);
        const std::size_t from = Below(donor.size() + 1);
        bytes = bytes.substr(0, cut) + donor.substr(from);
        how += "cut at " + std::to_string(cut) + ", donor from " + std::to_string(from) + "; ";
        break;
      }
      case 4: {
        const Image& donor = *donors[Below(donors.size())];
        const std::size_t at = Below(bytes.size() + 1);
        const std::size_t from = Below(donor.size() + 1);
        const std::size_t length = Below(4096);
        bytes.insert(at, donor.substr(from, length));
        how += "donor bytes from " + std::to_string(from) + " inserted at " + std::to_string(at) + "; ";
        break;
      }
      default:
        StuffTags(bytes, how);
        break;
    }
    return bytes;
  }

 private:
  static constexpr std::string_view kTags[] = {"LEAD", "CITY", "UNIT", "BINF", "CITY$",
                                               "BLDG", "PRTO", "TECH", "RACE", "RACE_"};

  std::size_t Below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  // An extreme int32 written over a field near an occurrence of some tag:
  // counts, lengths, indexes and coordinates all lie there.
  void OverwriteField(Image& bytes, std::string& how) {
    static constexpr std::int32_t kValues[] = {0, -1, 1, 0x7FFFFFFF, INT32_MIN, 0x10000, 255, -4, 32, 12};
    const std::string_view tag = kTags[Below(std::size(kTags))];
    std::size_t at = bytes.find(tag, Below(bytes.size() + 1));
    if (at == Image::npos) at = bytes.find(tag);
    if (at == Image::npos) at = 0;
    at += Below(400);
    const std::int32_t value = kValues[Below(std::size(kValues))];
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
      bytes[at + i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
    how += "int32 " + std::to_string(value) + " at " + std::to_string(at) + " (near " + std::string(tag) + "); ";
  }

  // A tag repeated many times, packed or spaced, at one place.
  void StuffTags(Image& bytes, std::string& how) {
    const std::string_view tag = kTags[Below(std::size(kTags))];
    const std::size_t count = 1 + Below(2000);
    const std::size_t gap = Below(3) == 0 ? 0 : Below(200);
    Image stuffing;
    for (std::size_t i = 0; i < count; ++i)
      stuffing += std::string(tag) + std::string(gap, static_cast<char>(Below(3)));
    const std::size_t at = Below(bytes.size() + 1);
    bytes.insert(at, stuffing);
    how += std::to_string(count) + " x \"" + std::string(tag) + "\" gap " + std::to_string(gap) + " at " +
           std::to_string(at) + "; ";
  }

  std::mt19937 random_;
};

class DamagedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(test::ReportProgramPath())) {
      GTEST_SKIP() << "mirevane-report is not built at " << test::ReportProgramPath();
    }
  }

  ProgramRun Report(const Text& rulesPath, const Text& savePath) const {
    std::vector<std::string> args = {"--rules", rulesPath, "--save", savePath};
    args.insert(args.end(), kAllReports.begin(), kAllReports.end());
    return RunProgram(test::ReportProgramPath(), args, folder_.Prefix(), kTimeLimitSeconds);
  }

  // Runs one pair and checks how the program ended. A file that fails is kept
  // in the build folder, to become a regression file.
  void Expect(const Image& rules, const Image& save, const std::string& how) {
    const ProgramRun run = Report(folder_.WriteFile("civ3mod.bic", rules), folder_.WriteFile("game.sav", save));
    if (run.EndedNormally() && (run.status == 0 || !run.err.empty())) return;
    const std::filesystem::path kept = std::filesystem::path(MIREVANE_BINARY_DIR) / "damaged-files";
    std::filesystem::create_directories(kept);
    const std::string name = "case" + std::to_string(++kept_);
    std::ofstream(kept / (name + ".bic"), std::ios::binary) << rules;
    std::ofstream(kept / (name + ".sav"), std::ios::binary) << save;
    ADD_FAILURE() << how << "-> " << run.Describe() << "; files kept as " << (kept / name).string() << ".{bic,sav}\n"
                  << run.err.substr(0, 2000);
  }

  ScratchFolder folder_;
  int kept_ = 0;
};

TEST_F(DamagedFiles, SampleGameGivesItsReports) {
  const ProgramRun run = Report(folder_.WriteFile("civ3mod.bic", build::SampleRules()),
                                folder_.WriteFile("game.sav", build::SampleSave(0)));
  ASSERT_EQ(run.Describe(), "exit 0") << run.err;
  EXPECT_EQ(run.out, Contents(kTestData / "sample_game_reports.txt"));
}

TEST_F(DamagedFiles, DamagedSampleGamesEndWithStatusZeroOrOne) {
  const Image rules = build::SampleRules();
  const std::vector<Image> saves = {build::SampleSave(0), build::SampleSave(1), build::SampleSave(2)};
  const std::vector<const Image*> donors = {&rules, &saves[0], &saves[2]};
  Damager damager(20240601);
  for (int i = 0; i < kSampleCases; ++i) {
    const Image& save = saves[static_cast<std::size_t>(i) % saves.size()];
    std::string how = "case " + std::to_string(i) + ": ";
    switch (i % 3) {
      case 0:
        Expect(rules, damager.Damage(save, donors, how.append("game ")), how);
        break;
      case 1:
        Expect(damager.Damage(rules, donors, how.append("rules ")), save, how);
        break;
      default: {
        const Image damagedRules = damager.Damage(rules, donors, how.append("rules "));
        Expect(damagedRules, damager.Damage(save, donors, how.append("game ")), how);
        break;
      }
    }
  }
}

class DamagedRealFiles : public DamagedFiles {
 protected:
  void SetUp() override {
    DamagedFiles::SetUp();
    if (IsSkipped()) return;
    if (!std::filesystem::is_directory(kRealData)) {
      GTEST_SKIP() << "real game files are absent from " << kRealData.string() << "; test skipped";
    }
  }

  static Text RealPath(const char* name) { return (kRealData / name).string(); }
};

// Fingerprints of what the program prints for the real files as they are. The
// save carries its own rules, so either rules file gives the same reports.
TEST_F(DamagedRealFiles, RealGamesGiveTheirReports) {
  struct Case {
    const char* rules;
    int status;
    std::size_t bytes;
    std::uint64_t fingerprint;
  } cases[] = {
      {"Standard Current.biq", 0, 13209, 13788658293435802714ull},
      {"5 Mesoamerica.biq", 0, 13209, 13788658293435802714ull},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Report(RealPath(c.rules), RealPath("COTM162_C3C122_01.SAV"));
    EXPECT_EQ(run.Describe(), "exit " + std::to_string(c.status)) << c.rules << "\n" << run.err;
    EXPECT_EQ(run.out.size(), c.bytes) << c.rules;
    EXPECT_EQ(Fingerprint(run.out), c.fingerprint) << c.rules;
  }
}

TEST_F(DamagedRealFiles, DamagedRealGamesEndWithStatusZeroOrOne) {
  const Image rawRules = Contents(RealPath("Standard Current.biq"));
  const Image rawSave = Contents(RealPath("COTM162_C3C122_01.SAV"));
  const Image compressedRules = Contents(RealPath("5 Mesoamerica.biq"));
  // Damage done to the expanded bytes reaches the records; damage done to the
  // compressed bytes reaches the decoder and whatever it then leaves.
  const Image save = ExpandGameImage(rawSave, "game.sav");
  const Image expandedRules = ExpandGameImage(compressedRules, "civ3mod.bic");
  const std::vector<const Image*> donors = {&rawRules, &save, &expandedRules};
  Damager damager(19991);
  for (int i = 0; i < kRealCases; ++i) {
    std::string how = "real case " + std::to_string(i) + ": ";
    switch (i % 4) {
      case 0:
        Expect(rawRules, damager.Damage(save, donors, how.append("expanded game ")), how);
        break;
      case 1:
        Expect(damager.Damage(rawRules, donors, how.append("rules ")), save, how);
        break;
      case 2:
        Expect(rawRules, damager.Damage(rawSave, donors, how.append("compressed game ")), how);
        break;
      default:
        Expect(damager.Damage(compressedRules, donors, how.append("compressed rules ")), save, how);
        break;
    }
  }
}

}  // namespace
}  // namespace mirevane
