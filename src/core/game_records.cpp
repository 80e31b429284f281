#include "core/game_records.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace mirevane {
namespace {

using namespace conquests;

// The CITY records among the CITY texts at or after `from`, found in one pass.
std::vector<Offset> CityRecordsFrom(std::string_view image, Offset from) {
  constexpr std::array<std::string_view, 1> kTags = {kCityTag};
  std::vector<Offset> tags;
  VisitEveryOccurrence(image, kTags, from, [&](std::size_t, Offset at) {
    if (IsCityRecord(image, at)) tags.push_back(at);
  });
  return tags;
}

// ---- Original edition: the records ScanLeads, ScanCities and ScanUnits visit ----

// The LEAD scan stops after the last slot; the UNIT and CITY scans, which run
// to the end of the image, share one pass.
GameRecords OriginalRecords(std::string_view image) {
  GameRecords records;
  ScanLeads(image, [&](int, Offset tag) { records.leadTags.push_back(tag); });
  // Neither tag can overlap itself: every text is one ScanCities or ScanUnits
  // finds, searching on from each place plus 4.
  constexpr std::array<std::string_view, 2> kTags = {kCityTag, kUnitTag};
  VisitEveryOccurrence(image, kTags, 0, [&](std::size_t tag, Offset at) {
    if (tag == 0) {
      if (IsCityRecord(image, at)) records.cityTags.push_back(at);
    } else if (std::optional<UnitRecord> unit = ReadUnit(image, at)) {
      records.units.push_back(*unit);
    }
  });
  return records;
}

// ---- Conquests edition -------------------------------------------------------

// The players' LEAD records: numbered 0, 1, ... in order. A LEAD text of
// another length or number is not a player; the search for the next player
// goes on after the end of each player's record.
std::vector<Offset> PlayerLeads(std::string_view image, Offset gameDataStart) {
  std::vector<Offset> tags;
  std::optional<Offset> at = FindText(image, kLeadTag, gameDataStart);
  while (at && static_cast<int>(tags.size()) < kLeaderSlots) {
    const bool player = ReadInt32(image, *at + kRecordLength) == kLeadLength &&
                        ReadInt32(image, *at + kLeadNumber) == static_cast<std::int32_t>(tags.size());
    if (player) tags.push_back(*at);
    at = FindText(image, kLeadTag, player ? *at + kRecordData + kLeadLength : *at + 1);
  }
  return tags;
}

bool IsUnitRecord(std::string_view image, Offset at) {
  return BytesAre(image, at, kUnitTag) && ReadInt32(image, at + kRecordLength) == kUnitLength;
}

// The unit run from the first UNIT record at or after `from`. Each record
// moves the run on by at least 480 bytes, so the work is bounded by the image
// size whatever the count says. The run ends early at anything that is not a
// whole UNIT record; a UNIT tag there with another length, or a record the
// image ends inside, is a damaged record.
std::vector<UnitRecord> UnitRun(std::string_view image, Offset from, std::int32_t count,
                                std::optional<DamagedRecord>& damaged) {
  std::vector<UnitRecord> units;
  if (count <= 0) return units;
  std::optional<Offset> at = FindText(image, kUnitTag, from);
  while (at && !IsUnitRecord(image, *at)) at = FindText(image, kUnitTag, *at + 1);
  if (!at) return units;
  const auto size = static_cast<Offset>(image.size());
  const Offset recordSize = kRecordData + kUnitLength;
  units.reserve(static_cast<std::size_t>(std::min<Offset>(count, size / recordSize)));
  Offset record = *at;
  while (static_cast<std::int64_t>(units.size()) < count) {
    const auto index = static_cast<std::int64_t>(units.size());
    if (!BytesAre(image, record, kUnitTag)) break;
    const std::optional<std::int32_t> length = ReadInt32(image, record + kRecordLength);
    if (length && *length != kUnitLength) {
      damaged = DamagedRecord{DamagedRecord::Fault::WrongLength, kUnitTag, index, record, *length, kUnitLength};
      break;
    }
    std::optional<UnitRecord> unit = length && recordSize <= size - record ? ReadUnit(image, record) : std::nullopt;
    if (!unit) {
      damaged = DamagedRecord{DamagedRecord::Fault::EndsInside, kUnitTag, index, record};
      break;
    }
    units.push_back(*unit);
    record += recordSize;
    if (BytesAre(image, record, kIdlsTag)) record += kIdlsBlockSize;
  }
  return units;
}

// The last CITY record, when the image ends before its name does: a save cut
// short. Every earlier record ends where a later tag begins.
std::optional<DamagedRecord> CutCityRecord(std::string_view image, const std::vector<Offset>& cityTags,
                                           Edition edition) {
  if (cityTags.empty()) return std::nullopt;
  const RecordLayout& layout = LayoutOf(edition);
  const Offset last = cityTags.back();
  if (last + layout.cityName + layout.cityNameWidth <= static_cast<Offset>(image.size())) return std::nullopt;
  return DamagedRecord{DamagedRecord::Fault::EndsInside, kCityTag, static_cast<std::int64_t>(cityTags.size()) - 1,
                       last};
}

GameRecords ConquestsRecords(std::string_view image, const SaveEdition& edition) {
  GameRecords records;
  records.edition = edition;
  records.leadTags = PlayerLeads(image, edition.gameDataStart);
  const Offset afterPlayers =
      records.leadTags.empty() ? edition.gameDataStart : records.leadTags.back() + kRecordData + kLeadLength;
  const std::int32_t unitCount = ReadInt32(image, edition.gameDataStart + kGameUnitCount).value_or(0);
  records.units = UnitRun(image, afterPlayers, unitCount, records.damaged);
  records.cityTags = CityRecordsFrom(image, edition.gameDataStart);
  records.game = ReadGameSettings(image, edition.gameDataStart);
  // From past the last city's name, which may hold any text.
  const Offset afterCities = records.cityTags.empty()
                                 ? afterPlayers
                                 : records.cityTags.back() + conquests::kCityName + conquests::kCityNameWidth;
  records.history = ReadHistory(image, afterCities, records.game.Has(kOptionVictoryLocations));
  return records;
}

// The bytes [at, at + width), cut at the end of the image; empty when `at`
// lies outside it.
std::string_view RawField(std::string_view image, Offset at, std::int64_t width) {
  if (at < 0 || width <= 0 || at >= static_cast<Offset>(image.size())) return {};
  return image.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(width));
}

// Conquests: the citizens' CTZN records stand between "POPD" and the city's
// real BINF block; an earlier "BINF" text can be a stale copy.
std::optional<Offset> BinfAfterCitizens(std::string_view image, Offset cityTag) {
  if (!BytesAre(image, cityTag + kPopdAt, kPopdTag)) return std::nullopt;
  const std::optional<std::int32_t> citizens = ReadInt32(image, cityTag + kCitizenCount);
  if (!citizens || *citizens < 0) return std::nullopt;
  Offset at = cityTag + kFirstCitizen;
  // Each citizen moves on by at least 8 bytes and must start with its tag
  // inside the image: at most size / 8 steps for any count.
  for (std::int32_t i = 0; i < *citizens; ++i) {
    if (!BytesAre(image, at, kCitizenTag)) return std::nullopt;
    const std::optional<std::int32_t> length = ReadInt32(image, at + kRecordLength);
    if (!length || *length < 0) return std::nullopt;
    at += kRecordData + *length;
  }
  if (!BytesAre(image, at, kBinfTag)) return std::nullopt;
  return at;
}

// Whether the BITM block at `bitm` has the bit of building k set. A city
// without the block keeps every building its BINF entries name; a bit past
// the block's bytes is clear.
bool StandsNow(std::string_view image, Offset bitm, std::int64_t k) {
  if (!BytesAre(image, bitm, kBitmTag)) return true;
  const std::int64_t byte = k / 8;
  const std::optional<std::int32_t> length = ReadInt32(image, bitm + kBitmLength);
  if (!length || byte >= *length) return false;
  const std::optional<std::int8_t> bits = ReadInt8(image, bitm + kBitmBytes + byte);
  return bits && ((static_cast<std::uint8_t>(*bits) >> (k % 8)) & 1u) != 0;
}

}  // namespace

GameSettings ReadGameSettings(std::string_view image, Offset gameDataStart) {
  GameSettings game;
  game.options = static_cast<std::uint8_t>(ReadInt8(image, gameDataStart + kGameOptions).value_or(0));
  game.difficulty = ReadInt32(image, gameDataStart + kGameDifficulty);
  game.humanPlayers = static_cast<std::uint32_t>(ReadInt32(image, gameDataStart + kGameHumanPlayers).value_or(0));
  game.playersInGame = static_cast<std::uint32_t>(ReadInt32(image, gameDataStart + kGamePlayersInGame).value_or(0));
  return game;
}

GameRecords ReadGameRecords(std::string_view image) {
  const SaveEdition edition = DetectSaveEdition(image);
  GameRecords records = edition.kind == Edition::Conquests ? ConquestsRecords(image, edition) : OriginalRecords(image);
  if (!records.damaged) records.damaged = CutCityRecord(image, records.cityTags, edition.kind);
  return records;
}

Failure RecordFailure(const DamagedRecord& record, std::string_view file) {
  Failure failure;
  failure.file = std::string(file);
  failure.place = std::string(record.tag) + " record " + std::to_string(record.index);
  failure.at = record.at;
  if (record.fault == DamagedRecord::Fault::WrongLength) {
    failure.message = "its data length is " + std::to_string(record.length) + ", where the game writes " +
                      std::to_string(record.expected);
  } else {
    failure.message = "the saved game ends inside it";
  }
  return failure;
}

Text CityName(std::string_view image, Edition edition, Offset tag) {
  const RecordLayout& layout = LayoutOf(edition);
  if (!layout.cityNameEndsAtNul) return FixedText(image, tag + layout.cityName, layout.cityNameWidth);
  return TrimText(UpToFirstNul(RawField(image, tag + layout.cityName, layout.cityNameWidth)));
}

CityRecord ReadCityRecord(std::string_view image, Edition edition, Offset tag) {
  CityRecord city = ReadCity(image, tag);
  if (edition != Edition::Original) city.name = CityName(image, edition, tag);
  return city;
}

// The original edition takes the first occurrence with "CITY" at the name
// offset before it, even when the name there only starts with the shown one.
// A Conquests name ends at its NUL, so there the record must also be a city
// of exactly that name: "York" never finds "Yorktown".
std::optional<Offset> FindCityTagByName(std::string_view image, Edition edition, std::string_view shownName) {
  const Offset nameOffset = LayoutOf(edition).cityName;
  const bool exact = edition == Edition::Conquests;
  for (std::optional<Offset> at = FindText(image, shownName, 0); at; at = FindText(image, shownName, *at + 1)) {
    if (*at < nameOffset || !BytesAre(image, *at - nameOffset, kCityTag)) continue;
    const Offset tag = *at - nameOffset;
    if (exact && (!IsCityRecord(image, tag) || CityName(image, edition, tag) != shownName)) continue;
    return tag;
  }
  return std::nullopt;
}

std::optional<Offset> FindCityBuildings(std::string_view image, Edition edition, Offset cityTag) {
  if (edition == Edition::Conquests) return BinfAfterCitizens(image, cityTag);
  return FindBinf(image, cityTag);
}

std::optional<CityBuilding> ReadCityBuilding(std::string_view image, Edition edition, Offset binf, std::int64_t k) {
  const RecordLayout& layout = LayoutOf(edition);
  // An offset beyond the image could only overflow the sum below.
  const auto size = static_cast<Offset>(image.size());
  if (binf < 0 || binf > size || k < 0 || k > size / layout.binfEntrySize) return std::nullopt;
  // A Conquests block says how many entries it holds; the bytes after them
  // belong to the city's next section.
  const std::int32_t count = ReadInt32(image, binf + kBinfEntryCount).value_or(0);
  if (edition == Edition::Conquests && k >= count) return std::nullopt;
  const Offset entry = binf + layout.binfFirstEntry + layout.binfEntrySize * k;
  const std::optional<std::int32_t> year = ReadInt32(image, entry + layout.binfBuiltYear);
  const std::optional<std::int32_t> mark = ReadInt32(image, entry + layout.binfPresence);
  if (!year || !mark) return std::nullopt;
  bool built = layout.builtTest == BuiltTest::PresencePositive ? *mark > 0 : *mark != -1;
  if (built && edition == Edition::Conquests) {
    built = StandsNow(image, binf + layout.binfFirstEntry + layout.binfEntrySize * count, k);
  }
  return CityBuilding{*year, built, *mark};
}

}  // namespace mirevane
