#pragma once
// The economy of one run over time, read from the game's own state: a row per game minute for
// the curve file, a finer trace and the moments of purchases and map changes for the plot.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace design {

// What the game holds at one moment. Purchases and boosts are counted by whoever makes them.
struct CurveSample {
  double seconds = 0;  // game time since the run began
  int map = 0;
  double money = 0;
  double earned = 0;
  double spent = 0;
  float incomeRate = 0;           // the map's pay per income step (about a second)
  std::map<int, int> turrets;     // turret level -> how many
  int routes = 0;
  int purchases = 0;
  int boosts = 0;
};

struct CurveMark {
  enum class Kind { Purchase, MapChange };
  Kind kind;
  double seconds;
  int map;  // the map reached, for a map change
};

class EconomyCurve {
 public:
  static constexpr double kRowEvery = 60;    // seconds: the curve file's rows
  static constexpr double kTraceEvery = 10;  // seconds: the plot's points

  explicit EconomyCurve(std::string label) : _label(std::move(label)) {}

  // Reads the game now (Wallet, the map's turrets, routes and income) at its game time; the
  // first reading on a map being played starts the run's clock. Call once a frame.
  void Observe(int purchases, int boosts);
  // Takes one reading: a row at each whole minute, a trace point every kTraceEvery, a mark for
  // each new purchase and each change of map.
  void Record(const CurveSample& sample);

  const std::string& label() const { return _label; }
  const std::vector<CurveSample>& rows() const { return _rows; }
  const std::vector<CurveSample>& trace() const { return _trace; }
  const std::vector<CurveMark>& marks() const { return _marks; }

  // "1:4 2:1": how many turrets of each level, lowest level first.
  static std::string TurretLevels(const std::map<int, int>& turrets);
  static std::string CsvHeader();
  std::string CsvRows() const;

 private:
  std::string _label;
  std::optional<double> _startTime;
  std::optional<CurveSample> _last;
  std::vector<CurveSample> _rows, _trace;
  std::vector<CurveMark> _marks;
};

}  // namespace design
