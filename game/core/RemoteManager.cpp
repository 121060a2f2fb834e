/*
 * Works out the prices and growth steps of the current map. Awake picks the remote or the built-in
 * economy, and both end in Fill, which writes the public fields from CurrentLevel and the map
 * factor. Price tries a stored price, then a remote start price, then the built-in one; increments
 * have no stored form. IncrementalManager later grows the four upgrade prices and queues them
 * under the same keys, so the next Fill for that map resumes from them.
 */
#include "game/core/RemoteManager.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/platform/Preferences.h"
#include "game/core/GlobalPersistData.h"
#include "game/publisher/RemoteConfig.h"

namespace game {
namespace {

bool IsPrice(float v) { return std::isfinite(v) && v > 0 && v <= RemoteManager::kPriceCap; }
// Unlike a price, an increment may be 0; that part of the growth then adds nothing.
bool IsIncrement(float v) { return std::isfinite(v) && v >= 0 && v <= RemoteManager::kPriceCap; }
bool IsMultiplier(float v) { return std::isfinite(v) && v > 0 && v <= RemoteManager::kMultiplierCap; }

constexpr const char* kPriceRule = "price (a number above 0 and at most 1e30)";
constexpr const char* kIncrementRule = "price increment (a number from 0 to 1e30)";
constexpr const char* kMultiplierRule = "multiplier (a number above 0 and at most 1000)";

// A start price as the map's price: the map factor can carry a sane start price past the cap.
float ScaledPrice(float m, float startPrice) {
  // With factor 25 a start price of 30 gives 750. A product of 0, from a factor too small for a
  // float, also ends at the cap, so it never comes out free.
  const float price = m * startPrice;
  return IsPrice(price) ? price : RemoteManager::kPriceCap;
}

}  // namespace

// These four keys are also the ones IncrementalManager saves under, so a changed format would lose
// the stored prices. The map number is part of the key: map 2 uses "Add_Income_StartCost2", while
// the remote start price has no number.
std::string RemoteManager::IncomeCostKey(int map) { return "Add_Income_StartCost" + std::to_string(map); }
std::string RemoteManager::MergeCostKey(int map) { return "Merge_StartCost" + std::to_string(map); }
std::string RemoteManager::RouteCostKey(int map) { return "Add_Route_StartCost" + std::to_string(map); }
std::string RemoteManager::TurretCostKey(int map) { return "Add_Turret_StartCost" + std::to_string(map); }

float RemoteManager::MapFactor(int map) {
  // A zero, negative or runaway base would give free, negative or endless prices on later maps.
  const float k = RemoteConfig::GetInstance()
                      .GetFloatWhere("NextLevel_IncrementalCost_Multiplier", IsMultiplier, kMultiplierRule)
                      .value_or(5.f);
  // Map 1 gives 1 whatever k is; with the default 5, map 3 gives 25.
  const float m = std::pow(k, static_cast<float>(map - 1));
  // A base of 1000 overflows on map 14 (1e39). The largest float keeps the factor finite, and
  // ScaledPrice then brings the product down to the cap.
  return std::isfinite(m) ? m : std::numeric_limits<float>::max();
}

std::optional<float> RemoteManager::StoredPrice(const std::string& key) {
  // Tested first so that a key never stored counts as absent, without the warning that the 0
  // default below would cause.
  if (!engine::Preferences::HasKey(key)) return std::nullopt;
  const float stored = engine::Preferences::GetFloat(key, 0.f);
  if (IsPrice(stored)) return stored;
  // Once per key and value: every scene start reads it again until a purchase replaces it.
  static std::set<std::string> reported;
  if (reported.insert(key + "=" + std::to_string(stored)).second)
    engine::Log::Warning("Stored price '" + key + "' = " + std::to_string(stored) + " is not a valid " + kPriceRule +
                         "; the start price applies");
  return std::nullopt;
}

float RemoteManager::Price(const std::string& storedKey, const char* remoteKey, float builtIn, float m, bool remote) {
  // Returned unscaled: the map factor went into this price before it was saved, and multiplying
  // again would raise it at every start of the map.
  if (std::optional<float> stored = StoredPrice(storedKey)) return *stored;
  if (remote)
    if (std::optional<float> start = RemoteConfig::GetInstance().GetFloatWhere(remoteKey, IsPrice, kPriceRule))
      return ScaledPrice(m, *start);
  return ScaledPrice(m, builtIn);
}

float RemoteManager::Increment(const char* remoteKey, float builtIn, bool remote) {
  if (!remote) return builtIn;
  return RemoteConfig::GetInstance().GetFloatWhere(remoteKey, IsIncrement, kIncrementRule).value_or(builtIn);
}

void RemoteManager::Awake() {
  if (engine::PlatformProfile::IsMobile())
    DoRemoteEconomy();
  else
    DoEditorEconomy();
  // Read outside both economies, so the rule can come from remote configuration even where the
  // prices are built in.
  MergeNeedRouteCount = RemoteConfig::GetInstance().GetBool("Merge_Need_Route_Count", true);
}

void RemoteManager::DoRemoteEconomy() {
  if (!engine::PlatformProfile::IsNetworkReachable()) {
    // Stored prices still win here, because Fill(false) shuts out only the remote values.
    DoEditorEconomy();
    return;
  }
  // The remote economy stands when it, or a price resumed from it, gives the Income price;
  // otherwise the whole built-in economy applies. Either way each value that is absent or
  // unusable takes its built-in value, so no price is ever free.
  const int map = GlobalPersistData::Instance().CurrentLevel;
  const bool remoteIncome =
      StoredPrice(IncomeCostKey(map)) ||
      RemoteConfig::GetInstance().GetFloatWhere("Add_Income_StartCost", IsPrice, kPriceRule);
  Fill(remoteIncome);
}

void RemoteManager::DoEditorEconomy() { Fill(false); }

void RemoteManager::Fill(bool remote) {
  const int map = GlobalPersistData::Instance().CurrentLevel;
  const float m = MapFactor(map);
  IncomeUpgradeCost = Price(IncomeCostKey(map), "Add_Income_StartCost", 30, m, remote);
  MergeUpgradeCost = Price(MergeCostKey(map), "Merge_StartCost", 75, m, remote);
  RouteUpgradeCost = Price(RouteCostKey(map), "Add_Route_StartCost", 2500, m, remote);
  LaserUpgradeCost = Price(TurretCostKey(map), "Add_Turret_StartCost", 25, m, remote);

  // The increments stay without the map factor; IncrementalManager multiplies by it when a price
  // grows, so scaling them here would apply it twice.
  TurretStartIncrementAmount = Increment("Turret_StartIncrementAmount", 20, remote);
  RouteStartIncrementAmount = Increment("Route_StartIncrementAmount", 7500, remote);
  MergeStartIncrementAmount = Increment("Merge_StartIncrementAmount", 150, remote);
  IncomeStartIncrementAmount = Increment("Income_StartIncrementAmount", 50, remote);
  Turret_IncrementAmount = Increment("Turret_IncrementAmount", 5, remote);
  Route_IncrementAmount = Increment("Route_IncrementAmount", 50000, remote);
  Merge_IncrementAmount = Increment("Merge_IncrementAmount", 30, remote);
  Income_IncrementAmount = Increment("Income_IncrementAmount", 150, remote);

  NextMapMultiplier = 25;
  if (remote)
    NextMapMultiplier = RemoteConfig::GetInstance()
                            .GetFloatWhere("Next_Map_Multiplier", IsMultiplier, kMultiplierRule)
                            .value_or(NextMapMultiplier);
  // One key serves all maps, and the map factor is not applied, unlike the four upgrade prices.
  std::optional<float> nextMap = StoredPrice("Next_MapCost");
  if (!nextMap && remote) nextMap = RemoteConfig::GetInstance().GetFloatWhere("Next_MapCost", IsPrice, kPriceRule);
  NextMapCost = nextMap.value_or(8000000);
}

}  // namespace game
