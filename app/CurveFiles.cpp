/*
 * Probes the requested output files before a run and writes them after it. Errors travel back as
 * text, and an empty optional means success, so a path that was not asked for counts as success
 * too. The first error ends either step.
 */
#include "app/CurveFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "design/CurvePlot.h"

namespace app {
namespace {
std::optional<std::string> Writable(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  // Append mode also creates a missing file, so an empty one can be left behind if the run never
  // reaches Write.
  std::ofstream probe(*path, std::ios::app);  // leaves what is there until the run writes it
  if (!probe) return "Cannot write " + *path + ": " + std::strerror(errno);
  return std::nullopt;
}

std::optional<std::string> WriteCsv(const std::string& path, const std::vector<const design::EconomyCurve*>& curves) {
  std::ofstream out(path, std::ios::trunc);
  out << design::EconomyCurve::CsvHeader();
  for (const design::EconomyCurve* curve : curves) out << curve->CsvRows();
  // Closing flushes the buffer, so the test below also catches a write that fails only at the end,
  // such as on a full disk.
  out.close();
  if (!out) return "Cannot write " + path + ": " + std::strerror(errno);
  return std::nullopt;
}
}  // namespace

std::optional<std::string> CurveFiles::Check(const LaunchOptions& options) {
  if (auto error = Writable(options.curve)) return error;
  return Writable(options.plot);
}

std::optional<std::string> CurveFiles::Write(const LaunchOptions& options,
                                             const std::vector<const design::EconomyCurve*>& curves) {
  if (options.curve)
    if (auto error = WriteCsv(*options.curve, curves)) return error;
  if (options.plot)
    if (auto error = design::CurvePlot::WritePng(curves, *options.plot))
      return "Cannot draw " + *options.plot + ": " + *error;
  return std::nullopt;
}

}  // namespace app
