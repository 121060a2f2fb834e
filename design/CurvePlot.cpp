/*
 * Draws economy runs into a PNG with Cairo: money on a log axis above, income on a linear axis
 * below, sharing one time axis. WritePng scans the traces for their ranges, fixes two Panels that
 * map values to pixels, then paints grid, marks, curves, frames and legend in that order, later
 * items covering earlier ones. It returns nothing on success and a message on failure. With
 * TI_NO_PLOTS defined the drawing code drops out and WritePng just returns a message, while the
 * number helpers remain.
 */
#include "design/CurvePlot.h"

#ifndef TI_NO_PLOTS
#include <cairo.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace design {
#ifndef TI_NO_PLOTS
namespace {
struct Rgb {
  double r, g, b;
};
constexpr std::array<Rgb, 4> kColours{{{0.12, 0.47, 0.71}, {0.85, 0.37, 0.01}, {0.17, 0.63, 0.17}, {0.84, 0.15, 0.16}}};
// Colours repeat after four curves: index 4 gets the colour of index 0.
const Rgb& Colour(size_t i) { return kColours[i % kColours.size()]; }

// A plotting area and the value ranges it shows.
struct Panel {
  double left, top, width, height;
  double xMax;          // minutes
  double yMin, yMax;    // log10 of money for the money panel, plain values for income
  double X(double minutes) const { return left + width * minutes / xMax; }
  // Cairo's y grows downwards, so the fraction is flipped. With top 60, height 400 and a range of
  // 0 to 4, the value 3 lands at 60 + 400 * 0.25 = 160. yMin and yMax must differ, or this divides
  // by zero.
  double Y(double v) const { return top + height * (1.0 - (v - yMin) / (yMax - yMin)); }
  double bottom() const { return top + height; }
};

// Money on the log axis: nothing below a coin is shown, so an empty purse sits on the floor.
double LogMoney(double money) { return std::log10(std::max(1.0, money)); }

// A thin wrapper that borrows the context; WritePng owns it and has to keep it alive. Colour and
// Grey set the source for whatever is drawn next, so they come before Line, Text or Polyline.
class Canvas {
 public:
  explicit Canvas(cairo_t* cr) : _cr(cr) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }
  void Colour(const Rgb& c, double alpha = 1) { cairo_set_source_rgba(_cr, c.r, c.g, c.b, alpha); }
  void Grey(double v) { cairo_set_source_rgb(_cr, v, v, v); }
  void Line(double x0, double y0, double x1, double y1, double width, bool dashed = false) {
    const double dash[] = {5, 4};
    // A dash count of 0 means a solid line. The dash is cleared again after the stroke, since it
    // would otherwise carry over into Polyline and Box.
    cairo_set_dash(_cr, dash, dashed ? 2 : 0, 0);
    cairo_set_line_width(_cr, width);
    cairo_move_to(_cr, x0, y0);
    cairo_line_to(_cr, x1, y1);
    cairo_stroke(_cr);
    cairo_set_dash(_cr, nullptr, 0, 0);
  }
  // align: 0 left, 0.5 centred, 1 right of x; y is the text's vertical middle.
  void Text(const std::string& text, double x, double y, double size, double align = 0, bool bold = false) {
    cairo_select_font_face(_cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(_cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(_cr, text.c_str(), &e);
    // Cairo places text by its baseline, so y moves down by 0.35 of the size to bring the middle
    // of the letters near y; at size 12 that is 4.2 pixels.
    cairo_move_to(_cr, x - align * e.x_advance, y + size * 0.35);
    cairo_show_text(_cr, text.c_str());
  }
  void VerticalText(const std::string& text, double x, double y, double size) {
    cairo_save(_cr);
    // The origin moves to the target first, so the quarter turn pivots around the text's own
    // centre; save and restore keep the turn from affecting later drawing.
    cairo_translate(_cr, x, y);
    cairo_rotate(_cr, -M_PI / 2);
    Text(text, 0, 0, size, 0.5);
    cairo_restore(_cr);
  }
  template <class Points>
  void Polyline(const Points& points, double width) {
    // front() on an empty container is undefined, so a curve without points leaves here.
    if (points.empty()) return;
    cairo_set_line_width(_cr, width);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(_cr, points.front().first, points.front().second);
    for (const auto& [x, y] : points) cairo_line_to(_cr, x, y);
    cairo_stroke(_cr);
  }
  void Box(const Panel& p) {
    Grey(0.2);
    cairo_set_line_width(_cr, 1);
    cairo_rectangle(_cr, p.left, p.top, p.width, p.height);
    cairo_stroke(_cr);
  }
  // Needs a matching Unclip. The restore also brings back the colour, line width and font from
  // before the Clip, so settings made in between do not survive it.
  void Clip(const Panel& p) {
    cairo_save(_cr);
    cairo_rectangle(_cr, p.left, p.top, p.width, p.height);
    cairo_clip(_cr);
  }
  void Unclip() { cairo_restore(_cr); }

 private:
  cairo_t* _cr;
};

// The money panel is drawn without labels because the income panel below it has the same time
// range and carries them.
void XAxis(Canvas& c, const Panel& p, bool labels) {
  for (double t : CurvePlot::LinearTicks(p.xMax)) {
    c.Grey(0.88);
    c.Line(p.X(t), p.top, p.X(t), p.bottom(), 1);
    if (!labels) continue;
    c.Grey(0.15);
    c.Line(p.X(t), p.bottom(), p.X(t), p.bottom() + 5, 1);
    c.Text(CurvePlot::ShortNumber(t), p.X(t), p.bottom() + 16, 12, 0.5);
  }
}

// One line per power of ten, with d as the exponent: d = 3 is labelled "1k". The 1e-9 keeps the
// top line from being lost to rounding.
void MoneyAxis(Canvas& c, const Panel& p) {
  for (double d = std::ceil(p.yMin); d <= p.yMax + 1e-9; d += 1) {
    c.Grey(0.85);
    c.Line(p.left, p.Y(d), p.left + p.width, p.Y(d), 1);
    c.Grey(0.15);
    c.Line(p.left - 5, p.Y(d), p.left, p.Y(d), 1);
    c.Text(CurvePlot::ShortNumber(std::pow(10.0, d)), p.left - 8, p.Y(d), 12, 1);
  }
}

void IncomeAxis(Canvas& c, const Panel& p) {
  for (double v : CurvePlot::LinearTicks(p.yMax)) {
    c.Grey(0.88);
    c.Line(p.left, p.Y(v), p.left + p.width, p.Y(v), 1);
    c.Grey(0.15);
    c.Line(p.left - 5, p.Y(v), p.left, p.Y(v), 1);
    c.Text(CurvePlot::ShortNumber(v), p.left - 8, p.Y(v), 12, 1);
  }
}
}  // namespace
#endif

// Tries the units from largest to smallest and keeps three significant digits: 12500 becomes
// "12.5k" and 1234567 becomes "1.23M". The absolute value picks the unit, so negative numbers
// scale too.
std::string CurvePlot::ShortNumber(double value) {
  static constexpr std::array<std::pair<double, const char*>, 4> kUnits{
      {{1e12, "T"}, {1e9, "G"}, {1e6, "M"}, {1e3, "k"}}};
  double unit = 1;
  const char* suffix = "";
  for (const auto& [size, name] : kUnits)
    if (std::fabs(value) >= size) {
      unit = size;
      suffix = name;
      break;
    }
  char text[32] = {};
  std::snprintf(text, sizeof text, "%.3g%s", value / unit, suffix);
  return text;
}

std::vector<double> CurvePlot::LinearTicks(double top) {
  // Written as !(top > 0) so that NaN is caught along with zero and negative values; these and
  // infinity give a single tick at 0.
  if (!(top > 0) || !std::isfinite(top)) return {0};
  // Aims for about five steps and rounds the step up to 1, 2, 5 or 10 times a power of ten. For
  // top = 12, rough is 2.4 and power is 1, so the step is 5 and the ticks are 0, 5 and 10.
  const double rough = top / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= rough) {
      step = m * power;
      break;
    }
  std::vector<double> ticks;
  // Multiplying i by the step avoids the error that repeated adding would build up, and the small
  // margin keeps a tick that falls exactly on top.
  for (int i = 0; i * step <= top * (1 + 1e-9); ++i) ticks.push_back(i * step);
  return ticks;
}

#ifdef TI_NO_PLOTS
std::optional<std::string> CurvePlot::WritePng(const std::vector<const EconomyCurve*>&, const std::string&) {
  return "this build draws no plots";
}
#else
std::optional<std::string> CurvePlot::WritePng(const std::vector<const EconomyCurve*>& curves,
                                               const std::string& path) {
  // moneyMin starts far above moneyMax, so if no curve has a sample the two stay crossed and the
  // check below reports it.
  double minutes = 0, moneyMax = 1, moneyMin = 1e300, incomeMax = 0;
  for (const EconomyCurve* curve : curves)
    for (const CurveSample& s : curve->trace()) {
      minutes = std::max(minutes, s.seconds / 60);
      moneyMax = std::max(moneyMax, s.money);
      moneyMin = std::min(moneyMin, std::max(1.0, s.money));
      incomeMax = std::max(incomeMax, static_cast<double>(s.incomeRate));
    }
  if (moneyMin > moneyMax) return "nothing to plot: the run recorded no time";
  // A run shorter than a minute still gets a one-minute axis, so Panel::X does not divide by zero.
  minutes = std::max(minutes, 1.0);
  // Leaves 8% of headroom: a peak of 50 gives an axis up to 54. Without income the top is 1, which
  // keeps Panel::Y from dividing by zero.
  incomeMax = incomeMax > 0 ? incomeMax * 1.08 : 1;

  // Both handles are freed on every return path, and the context, declared second, goes before its
  // surface.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  Canvas c(cr.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());

  const double left = 80, width = kWidth - left - 30;
  // The money axis is widened to whole powers of ten: 250 to 40000 coins gives 2 to 5. If the
  // money stays at exactly 1000, both ends would be 3, so the top is raised to 4.
  const Panel money{left, 60, width, 400, minutes, std::floor(LogMoney(moneyMin)),
                    std::max(std::ceil(LogMoney(moneyMax)), std::floor(LogMoney(moneyMin)) + 1)};
  const Panel income{left, 500, width, 160, minutes, 0, incomeMax};

  c.Grey(0.1);
  c.Text("Money and income over game time", left, 24, 17, 0, true);
  XAxis(c, money, false);
  XAxis(c, income, true);
  MoneyAxis(c, money);
  IncomeAxis(c, income);
  c.Grey(0.1);
  c.VerticalText("money (coins, log scale)", 22, money.top + money.height / 2, 13);
  c.VerticalText("income (coins/s)", 22, income.top + income.height / 2, 13);
  c.Text("time (minutes)", left + width / 2, income.bottom() + 38, 13, 0.5);

  // Purchases as a strip of ticks at the foot of the money panel, a row per curve; map changes
  // as dashed lines through both panels.
  const double rugHeight = 9;
  for (size_t i = 0; i < curves.size(); ++i) {
    const EconomyCurve& curve = *curves[i];
    std::vector<std::pair<double, double>> moneyLine, incomeLine;
    for (const CurveSample& s : curve.trace()) {
      moneyLine.emplace_back(money.X(s.seconds / 60), money.Y(LogMoney(s.money)));
      incomeLine.emplace_back(income.X(s.seconds / 60), income.Y(s.incomeRate));
    }
    // The last curve takes the lowest row and earlier ones stack upwards, 9 pixels apart. With two
    // curves and the panel's bottom at 460, the rows end at 449 and 458.
    const double rugBottom = money.bottom() - 2 - rugHeight * static_cast<double>(curves.size() - 1 - i);
    c.Clip(money);
    for (const CurveMark& m : curve.marks()) {
      const double x = money.X(m.seconds / 60);
      if (m.kind == CurveMark::Kind::Purchase) {
        c.Colour(Colour(i), 0.55);
        c.Line(x, rugBottom, x, rugBottom - rugHeight + 2, 1);
      } else {
        c.Colour(Colour(i), 0.8);
        c.Line(x, money.top, x, money.bottom(), 1.2, true);
        // Each curve's label sits 14 pixels lower than that of the curve before it, so map changes
        // at the same moment stay readable.
        c.Text("map " + std::to_string(m.map), x + 3, money.top + 10 + 14 * static_cast<double>(i), 11);
      }
    }
    // Drawn after the marks so that the curve lies on top of them.
    c.Colour(Colour(i));
    c.Polyline(moneyLine, 2);
    c.Unclip();
    c.Clip(income);
    // The map changes are drawn a second time because the money panel's clip cut them off at its
    // edge.
    for (const CurveMark& m : curve.marks())
      if (m.kind == CurveMark::Kind::MapChange) {
        c.Colour(Colour(i), 0.8);
        c.Line(income.X(m.seconds / 60), income.top, income.X(m.seconds / 60), income.bottom(), 1.2, true);
      }
    c.Colour(Colour(i));
    c.Polyline(incomeLine, 1.6);
    c.Unclip();
  }
  // The frames come after the curves, so line ends do not paint over them.
  c.Box(money);
  c.Box(income);

  // The legend, above the money panel on the right.
  double x = left + width;
  auto entry = [&](const std::string& text, auto&& swatch) {
    c.Grey(0.1);
    cairo_text_extents_t e;
    // The size must be set before measuring and match the 12 passed to Text, or the label would
    // not fit the width reserved for it.
    cairo_set_font_size(cr.get(), 12);
    cairo_text_extents(cr.get(), text.c_str(), &e);
    x -= e.x_advance;
    c.Text(text, x, 44, 12);
    // Reserves 26 pixels for the swatch, which is up to 20 wide and so leaves 6 before the text;
    // 16 more separate the entries.
    x -= 26;
    swatch(x);
    x -= 16;
  };
  entry("map change", [&](double at) {
    c.Grey(0.3);
    c.Line(at + 10, 37, at + 10, 51, 1.2, true);
  });
  entry("purchase", [&](double at) {
    c.Grey(0.3);
    c.Line(at + 10, 39, at + 10, 49, 1);
  });
  // Goes backwards because entries are placed right to left, so the curves read in their given
  // order. Testing before decrementing lets the unsigned index stop at 0 without wrapping.
  for (size_t i = curves.size(); i-- > 0;)
    entry(curves[i]->label(), [&](double at) {
      c.Colour(Colour(i));
      c.Line(at, 44, at + 20, 44, 3);
    });

  cairo_surface_flush(surface.get());
  // A path that cannot be written shows up here as a status, which goes back to the caller as
  // Cairo's own text.
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) return std::string(cairo_status_to_string(status));
  return std::nullopt;
}
#endif

}  // namespace design
