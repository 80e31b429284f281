/*
 * Checks that a compressed save or rules file is expanded on loading and that other input comes
 * back byte for byte. Small streams are made in memory with ImplodeWriter and passed to
 * ExpandGameImage; real files go through ReadGameImage and are pinned by size, leading tag and
 * fingerprint. Tests that need a real file skip themselves when it is absent. A failed expansion
 * is no error here: the expected result is then the raw input itself.
 */
#include "core/game_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/implode.h"
#include "support/implode_writer.h"

namespace mirevane {
namespace {

using test::ImplodeWriter;
using namespace std::string_literals;

const std::filesystem::path kRealData = MIREVANE_REAL_DATA;

// FNV-1a, enough to pin a whole expansion to the bytes checked once against
// another decoder of the format.
std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325;
  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
  // flip the upper 56 bits of the hash. The product wraps modulo 2^64, as the hash needs.
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return hash;
}

bool HaveRealFile(const char* name) { return std::filesystem::exists(kRealData / name); }
constexpr const char* kNoRealData = "real game files are absent from " MIREVANE_REAL_DATA "; test skipped";

std::string Implode(std::string_view text) {
  ImplodeWriter writer(false, 6);
  writer.Literals(text);
  return writer.Finish();
}

TEST(ExpandGameImage, ExpandsAStreamThatExpandsToASaveOrRules) {
  for (const std::string& expansion : {"CIV3 and the rest"s, "BICX"s, "BIC"s}) {
    EXPECT_EQ(ExpandGameImage(Implode(expansion), "game.sav"), expansion);
  }
  ImplodeWriter coded(true, 4);
  coded.Literals("CIV3");
  // A copy of 400 bytes from distance 4 repeats "CIV3" 100 times more: 4 + 400 = 404.
  coded.Copy(400, 4);
  EXPECT_EQ(ExpandGameImage(coded.Finish(), "game.sav").size(), 404U);
}

TEST(ExpandGameImage, LeavesEverythingElseAsItStands) {
  ImplodeWriter too_far(false, 6);
  too_far.Literals("CIV3");
  // Only 4 bytes are out when this copy reaches back 5, so the expansion fails.
  too_far.Copy(10, 5);
  // Expands to 64 times its size and more.
  ImplodeWriter too_long(false, 4);
  too_long.Literals("CIV3");
  for (int i = 0; i < 20; ++i) too_long.Copy(implode::kMaxLength, 1);
  // Plain bytes without a compression header, a header with nothing usable behind it, streams that
  // expand to something without a save or rules tag, and streams that break off, reach too far
  // back or grow too long. "BI" is one byte short of the "BIC" accepted above.
  const std::string cases[] = {
      "",
      "C"s,
      "CIV3GAME"s,
      "BICXVER#"s,
      "\x00\x06"s,
      "\x00\x06"s + "CIV3 as it stands",
      Implode("CIV"),
      Implode("BI"),
      Implode("civ3"),
      Implode("xCIV3"),
      Implode(""),
      Implode("CIV3").substr(0, 5),
      too_far.Finish(),
      too_long.Finish(),
  };
  for (const std::string& raw : cases) EXPECT_EQ(ExpandGameImage(raw, "game.sav"), raw) << testing::PrintToString(raw);
}

TEST(ExpandGameImage, ExpandsTheRealCompressedSave) {
  if (!HaveRealFile("COTM162_C3C122_01.SAV")) GTEST_SKIP() << kNoRealData;
  const Image image = ReadGameImage((kRealData / "COTM162_C3C122_01.SAV").string());
  EXPECT_EQ(image.size(), 2664877U);
  EXPECT_TRUE(image.starts_with("CIV3"));
  EXPECT_EQ(Fingerprint(image), 0xfec82c3337412121U);
}

TEST(ExpandGameImage, ExpandsTheRealCompressedRules) {
  if (!HaveRealFile("5 Mesoamerica.biq")) GTEST_SKIP() << kNoRealData;
  const Image image = ReadGameImage((kRealData / "5 Mesoamerica.biq").string());
  EXPECT_EQ(image.size(), 241774U);
  EXPECT_TRUE(image.starts_with("BICXVER#"));
  EXPECT_EQ(Fingerprint(image), 0x4f90a5a5bad55fbaU);
}

TEST(ExpandGameImage, ReadsTheRealUncompressedRulesAsTheyStand) {
  if (!HaveRealFile("Standard Current.biq")) GTEST_SKIP() << kNoRealData;
  const Text path = (kRealData / "Standard Current.biq").string();
  EXPECT_EQ(ReadGameImage(path), ReadWholeFile(path));
}

// A cut compressed file never ends in its end code: it is read as it stands.
TEST(ExpandGameImage, LeavesACutRealFileAsItStands) {
  const struct {
    const char* name;
    std::size_t every_cut_below;
    std::size_t then_every;
  } cases[] = {
      {"COTM162_C3C122_01.SAV", 2048, 9973},
      {"5 Mesoamerica.biq", 2048, 97},
  };
  for (const auto& c : cases) {
    if (!HaveRealFile(c.name)) GTEST_SKIP() << kNoRealData;
    const Image whole = ReadWholeFile((kRealData / c.name).string());
    // Tries each size below 2048, then goes on in strides: for the save 2048, 12021, 21994 and so
    // on.
    for (std::size_t size = 0; size < whole.size(); size += size < c.every_cut_below ? 1 : c.then_every) {
      const Image cut = whole.substr(0, size);
      ASSERT_EQ(ExpandGameImage(cut, "game.sav"), cut) << c.name << " cut at " << size;
    }
  }
}

}  // namespace
}  // namespace mirevane
