/*
 * Computes the shields a building or unit needs and the turns until a stock of shields reaches a
 * given need. Only the Conquests edition scales the cost by difficulty and the accelerated
 * production option; the others take a flat ten times the cost.
 */
#include "core/production.h"

#include <algorithm>
#include <cstdint>

#include "core/records.h"

namespace mirevane {

std::int32_t CostFactorOf(const RulesTables& rules, const GameSettings& game, std::int32_t ownerSlot) {
  // The order matters: the difficulty is dereferenced only once it is known to be set.
  if (game.IsHuman(ownerSlot) || !game.difficulty || !rules.difficulties.Has(*game.difficulty)) {
    return kHumanCostFactor;
  }
  return rules.difficulties.Cost(*game.difficulty);
}

std::optional<std::int32_t> TurnsLeft(std::int32_t stored, std::int32_t needed, std::int32_t netPerTurn) {
  if (needed <= 0) return std::nullopt;
  // Tested before the income, so a full stock gives 1 turn even when netPerTurn is zero or
  // negative.
  if (stored >= needed) return 1;
  if (netPerTurn <= 0) return std::nullopt;
  // In 64 bits: the shields missing may pass 2^31.
  const std::int64_t missing = std::int64_t{needed} - stored;
  // Rounds up: 65 missing at 10 per turn gives 74 / 10 = 7 turns.
  const std::int64_t turns = (missing + netPerTurn - 1) / netPerTurn;
  return static_cast<std::int32_t>(std::min<std::int64_t>(turns, INT32_MAX));
}

std::int32_t ProductionNeeded(const RulesTables& rules, const GameRecords& records, std::int32_t projectKind,
                              std::int32_t projectIndex, std::int32_t ownerSlot) {
  const bool isBuilding = projectKind == kProjectIsBuilding;
  const RulesTable& table = isBuilding ? rules.buildings : rules.unitTypes;
  const std::int32_t cost = table.Cost(projectIndex);
  if (records.edition.kind != Edition::Conquests) {
    // Ten times the cost, wrapping in 32 bits as the game's own arithmetic does.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(cost) * 10u);
  }
  // In 64 bits no product of two int32 overflows.
  const std::int64_t shields = std::int64_t{cost} * table.ShieldsPerCost();
  const std::int64_t factor = CostFactorOf(rules, records.game, ownerSlot);
  const std::int64_t divisor = records.game.Has(conquests::kOptionAcceleratedProduction) ? 20 : 10;
  // Multiplying first keeps precision: 35 shields at factor 9 give 315 / 10 = 31, or 15 with
  // divisor 20.
  std::int64_t needed = shields * factor / divisor;
  // A building may come to 0, for which TurnsLeft gives no value.
  if (!isBuilding) needed = std::max<std::int64_t>(1, needed);
  return static_cast<std::int32_t>(needed);
}

}  // namespace mirevane
