/*
 * Draws panels of cost curves with a QPainter and saves the picture to a file. SaveProfileChart
 * checks its arguments, takes the size from ProfileChartSize and hands WritePicture a callback
 * that runs RenderProfileChart. That draws the heading and the legend, then calls DrawPanel for
 * each panel. Sizing and rendering both derive the legend from Colours and LegendHeight, so they
 * must be given the same panels, or the last row would not fit the picture.
 */
#include "ui/chart/ProfileChart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "runs/files/OutputPath.h"
#include "ui/chart/ChartPicture.h"

namespace {

constexpr int Columns = 3;
constexpr int PanelWidth = 600, PanelHeight = 380;
constexpr int HeadHeight = 40;        // the title
constexpr int LegendLineHeight = 20;  // one line of the legend
constexpr int LegendItemWidth = 290;
constexpr double Left = 64, Right = 14, Top = 28, Bottom = 40;  // a panel's margins around its plot

// Distinct colours for up to twenty lines; more repeat them.
const QColor Palette[] = {{31, 119, 180},  {255, 127, 14},  {44, 160, 44},   {214, 39, 40},   {148, 103, 189},
                          {140, 86, 75},   {227, 119, 194}, {127, 127, 127}, {188, 189, 34},  {23, 190, 207},
                          {0, 0, 128},     {128, 0, 0},     {0, 128, 128},   {128, 128, 0},   {255, 0, 255},
                          {0, 200, 0},     {0, 0, 0},       {255, 180, 0},   {100, 100, 255}, {180, 60, 120}};

// Whole entries that fit across the picture: 3 * 600 / 290 gives 6, the remainder stays blank at
// the right.
int LegendColumns() { return Columns * PanelWidth / LegendItemWidth; }

// Every name of every panel in the order first seen: its colour index.
std::map<std::string, int> Colours(const std::vector<TCurvePanel> &Panels, std::vector<std::string> &Order) {
  // The size of Order before the push is the new name's index, so Order[Index[Name]] is Name again
  // as long as Order comes in empty. Panels with A, B and then B, C give A 0, B 1, C 2: a name
  // keeps its colour from panel to panel.
  std::map<std::string, int> Index;
  for (const TCurvePanel &Panel : Panels)
    for (const TCurve &Curve : Panel.Curves)
      if (Index.emplace(Curve.Name, static_cast<int>(Order.size())).second) Order.push_back(Curve.Name);
  return Index;
}

// Rounds the number of legend lines up: 7 names in 6 columns take (7 + 5) / 6 = 2 lines, 48 pixels
// with the gap of 8. No names leave just the gap. The local Columns hides the constant for the
// panels.
int LegendHeight(std::size_t Names) {
  const std::size_t Columns = static_cast<std::size_t>(LegendColumns());
  return LegendLineHeight * static_cast<int>((Names + Columns - 1) / Columns) + 8;
}

// Adding 1 keeps length 0 on the axis: 0 lies at 0, 1 at 1, 3 at 2 and 4095 at 12.
double LengthPosition(int Length) { return std::log2(static_cast<double>(Length) + 1); }

QString Utf8(const std::string &Text) { return QString::fromUtf8(Text.c_str()); }

// The value axis of a panel: from the 1, 2 or 5 of a decade below every
// band to the one above.
struct TValueRange {
  // These defaults serve a panel without a positive value; they span one decade, so DrawPanel
  // still has a range to divide by.
  double Low = 1, High = 10;
};

// Value must be above zero for the logarithm. 37 has decade 10; 50 is too large, so 20 is
// returned. The last return is reached only when rounding puts the computed decade just above
// Value.
double StepBelow(double Value) {
  const double Decade = std::pow(10.0, std::floor(std::log10(Value)));
  for (const double Step : {5.0, 2.0, 1.0})
    if (Decade * Step <= Value) return Decade * Step;
  return Decade;
}

// The counterpart upwards, again for a positive Value: 37 gives 50, and 73 gives 100 through the
// step of 10. The last return covers a decade that rounding left slightly too small.
double StepAbove(double Value) {
  const double Decade = std::pow(10.0, std::floor(std::log10(Value)));
  for (const double Step : {1.0, 2.0, 5.0, 10.0})
    if (Decade * Step >= Value) return Decade * Step;
  return Decade * 10;
}

TValueRange RangeOf(const TCurvePanel &Panel) {
  // Zero means "none found yet" here, which is why Low is tested for it before the comparison.
  double Low = 0, High = 0;
  for (const TCurve &Curve : Panel.Curves)
    for (std::size_t I = 0; I < Curve.Values.size(); ++I) {
      // The lower bound counts only down to half the value, so a bound of zero or less, or a very
      // wide interval, cannot pull the axis down: value 10 with lower bound -3 counts as 5. Lower
      // and Upper need an entry for each entry of Values.
      const double L = std::max(Curve.Lower[I], Curve.Values[I] / 2), H = Curve.Upper[I];
      if (L > 0 && (Low == 0 || L < Low)) Low = L;
      High = std::max(High, H);
    }
  if (Low <= 0 || High <= 0) return {};
  TValueRange Range{StepBelow(Low), StepAbove(High)};
  // When every value is exactly 10, both steps return 10; the top then becomes 100. Equal ends
  // would make Decades zero, and the Y function divides by it.
  if (Range.High <= Range.Low) Range.High = Range.Low * 10;
  return Range;
}

// Ticks from 1 upwards are 1, 2 or 5 times a power of ten, so dropping the decimals loses nothing;
// smaller ones such as 0.5 keep two significant digits.
QString Number(double Value) {
  if (Value >= 1) return QString::number(Value, 'f', 0);
  return QString::number(Value, 'g', 2);
}

// Paints from back to front: grid, bands, lines, crossovers and the plot's frame last. Colour must
// hold every curve name of the panel, since its at() throws on a missing one. The painter's pen,
// brush and font are left changed for the caller.
void DrawPanel(QPainter &Painter, const QRectF &Box, const TCurvePanel &Panel, TCurveScale Scale,
               const std::map<std::string, int> &Colour) {
  Painter.setPen(QPen(QColor(200, 200, 200), 1));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawRect(Box.adjusted(2, 2, -2, -2));
  const QRectF Plot(Box.left() + Left, Box.top() + Top, Box.width() - Left - Right, Box.height() - Top - Bottom);
  QFont Font;
  Font.setPixelSize(13);
  Font.setBold(true);
  Painter.setFont(Font);
  Painter.setPen(Qt::black);
  Painter.drawText(QRectF(Box.left() + 8, Box.top() + 4, Box.width() - 16, Top - 6), Qt::AlignLeft | Qt::AlignVCenter,
                   Utf8(PanelTitle(Panel)));
  Font.setBold(false);
  Font.setPixelSize(11);
  Painter.setFont(Font);

  // The axis always ends at 4096, whatever lengths were measured, so panels can be compared side
  // by side; a longer length would fall to the right of the plot and be clipped.
  const double XHigh = LengthPosition(4096);
  const TValueRange Range = RangeOf(Panel);
  const double Decades = std::log10(Range.High / Range.Low);
  const auto X = [&](int Length) { return Plot.left() + Plot.width() * LengthPosition(Length) / XHigh; };
  // Clamping keeps the logarithm away from zero and negative bounds and puts such points on the
  // plot's edge. With a range of 1 to 100, Decades is 2 and the value 10 lies at half height.
  const auto Y = [&](double Value) {
    const double Clamped = std::min(std::max(Value, Range.Low), Range.High);
    return Plot.bottom() - Plot.height() * std::log10(Clamped / Range.Low) / Decades;
  };

  // Grid and ticks: lengths 0, 1, 2, 4 ... 4096, labelled every other one;
  // values at 1, 2 and 5 of each decade, labelled at the decades.
  Painter.setPen(QPen(QColor(230, 230, 230), 1));
  int Tick = 0;
  // Zero needs its own step to 1, as doubling it would never leave 0.
  for (int Length = 0; Length <= 4096; Length = Length == 0 ? 1 : Length * 2, ++Tick) {
    Painter.setPen(QPen(QColor(230, 230, 230), 1));
    Painter.drawLine(QPointF(X(Length), Plot.top()), QPointF(X(Length), Plot.bottom()));
    // Even ticks label 0, 2, 8, 32 and so on up to 2048; 4096 is tick 13, an odd one, and is named
    // separately so that the axis end has its number.
    if (Tick % 2 == 0 || Length == 4096) {
      Painter.setPen(Qt::black);
      Painter.drawText(QRectF(X(Length) - 30, Plot.bottom() + 2, 60, 14), Qt::AlignCenter, QString::number(Length));
    }
  }
  // Starts at the decade at or below the low end, so a range from 20 first meets 10 and skips it.
  // The factors 0.999 and 1.001 keep the end ticks when repeated multiplication has rounded them
  // slightly past the range.
  for (double Decade = std::pow(10.0, std::floor(std::log10(Range.Low))); Decade < Range.High * 1.001; Decade *= 10)
    for (const double Step : {1.0, 2.0, 5.0}) {
      const double Value = Decade * Step;
      if (Value < Range.Low * 0.999) continue;
      if (Value > Range.High * 1.001) break;
      Painter.setPen(QPen(QColor(Step == 1 ? 210 : 235, Step == 1 ? 210 : 235, Step == 1 ? 210 : 235), 1));
      Painter.drawLine(QPointF(Plot.left(), Y(Value)), QPointF(Plot.right(), Y(Value)));
      // Over two decades or fewer, 2 and 5 are labelled too; a range of 20 to 50 contains no power
      // of ten and would otherwise have no numbers at all.
      if (Step == 1 || Decades <= 2) {
        Painter.setPen(Qt::black);
        Painter.drawText(QRectF(Box.left(), Y(Value) - 7, Left - 6, 14), Qt::AlignRight | Qt::AlignVCenter,
                         Number(Value));
      }
    }
  Painter.setPen(Qt::black);
  Painter.drawText(QRectF(Plot.left(), Plot.bottom() + 18, Plot.width(), 16), Qt::AlignCenter,
                   QStringLiteral("string length L (bytes, logarithmic)"));
  // The origin moves to the middle of the plot's left side and turns by 90 degrees, so the text
  // runs upwards and its rectangle is centred on zero. The restore is needed before anything else
  // is drawn in panel coordinates.
  Painter.save();
  Painter.translate(Box.left() + 12, Plot.center().y());
  Painter.rotate(-90);
  Painter.drawText(QRectF(-Plot.height() / 2, -10, Plot.height(), 14), Qt::AlignCenter,
                   Scale == TCurveScale::Relative ? QStringLiteral("× the fastest") : QStringLiteral("ns per call"));
  Painter.restore();

  // The bands first, then the lines over them.
  Painter.setClipRect(Plot);
  for (const TCurve &Curve : Panel.Curves) {
    QPolygonF Band;
    // The band's outline runs along the upper bounds from left to right and back along the lower
    // ones, which closes it into one polygon.
    for (std::size_t I = 0; I < Curve.Lengths.size(); ++I) Band << QPointF(X(Curve.Lengths[I]), Y(Curve.Upper[I]));
    // The test comes before the decrement, so the unsigned index still handles entry 0 and an
    // empty curve is not entered.
    for (std::size_t I = Curve.Lengths.size(); I-- > 0;) Band << QPointF(X(Curve.Lengths[I]), Y(Curve.Lower[I]));
    // The 20 is the number of entries in Palette and must change with it, here and in the legend,
    // or curves and legend would disagree.
    QColor Fill = Palette[Colour.at(Curve.Name) % 20];
    Fill.setAlpha(60);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Fill);
    Painter.drawPolygon(Band);
  }
  // The fill of the last band would otherwise still be set when the plot's frame is drawn, and
  // drawRect would tint the whole plot with it.
  Painter.setBrush(Qt::NoBrush);
  for (const TCurve &Curve : Panel.Curves) {
    QPolygonF Line;
    for (std::size_t I = 0; I < Curve.Lengths.size(); ++I) Line << QPointF(X(Curve.Lengths[I]), Y(Curve.Values[I]));
    Painter.setPen(QPen(Palette[Colour.at(Curve.Name) % 20], 1.6));
    Painter.drawPolyline(Line);
  }
  // The crossovers: where the lead changes, beyond the intervals.
  Painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
  for (const int Length : Panel.Crossovers) {
    Painter.drawLine(QPointF(X(Length), Plot.top()), QPointF(X(Length), Plot.bottom()));
    Painter.drawText(QRectF(X(Length) + 3, Plot.top() + 2, 60, 14), Qt::AlignLeft, QString::number(Length));
  }
  // The frame lies on the clip's edge, so clipping ends first; otherwise part of its line could be
  // cut away.
  Painter.setClipping(false);
  Painter.setPen(Qt::black);
  Painter.drawRect(Plot);
}

}  // namespace

QSize ProfileChartSize(const std::vector<TCurvePanel> &Panels) {
  std::vector<std::string> Order;
  Colours(Panels, Order);
  // Rounds up to whole rows. Four panels with seven names need 2 rows: 1800 pixels wide and 40 +
  // 48 + 2 * 380 = 848 high.
  const int Rows = (static_cast<int>(Panels.size()) + Columns - 1) / Columns;
  return QSize(Columns * PanelWidth, HeadHeight + LegendHeight(Order.size()) + Rows * PanelHeight);
}

void RenderProfileChart(const std::vector<TCurvePanel> &Panels, const TChartTitle &Title, TCurveScale Scale,
                        QPainter &Painter, QSize Size) {
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.fillRect(QRect(QPoint(0, 0), Size), Qt::white);
  std::vector<std::string> Order;
  const std::map<std::string, int> Colour = Colours(Panels, Order);

  QFont Font;
  Font.setPixelSize(16);
  Painter.setFont(Font);
  Painter.setPen(Qt::black);
  std::string Heading = Scale == TCurveScale::Relative ? "Profile: cost per call relative to the fastest"
                                                       : "Profile: cost per call at the nominal clock";
  if (!Title.Stamp.empty()) Heading += " \u2014 " + Title.Stamp;
  Painter.drawText(QRectF(10, 0, Size.width() - 20, 22), Qt::AlignLeft | Qt::AlignVCenter, Utf8(Heading));
  Font.setPixelSize(12);
  Painter.setFont(Font);
  // The processor description is 8-bit text of the system; shown as Latin-1.
  Painter.drawText(QRectF(10, 20, Size.width() - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(Title.Processor.c_str()) +
                       QStringLiteral("   (bands: 95 % intervals; dashed: where the lead changes)"));

  // The position in Order is also the colour index from Colours. Entry 7 goes to column 1 of the
  // second line, at X 300 and Y 60, because six entries fill a line.
  for (std::size_t I = 0; I < Order.size(); ++I) {
    const double X = 10 + static_cast<double>(I % static_cast<std::size_t>(LegendColumns())) * LegendItemWidth;
    const double Y = HeadHeight + static_cast<double>(I / static_cast<std::size_t>(LegendColumns())) * LegendLineHeight;
    Painter.setPen(QPen(Palette[I % 20], 3));
    Painter.drawLine(QPointF(X, Y + 10), QPointF(X + 24, Y + 10));
    Painter.setPen(Qt::black);
    Painter.drawText(QRectF(X + 30, Y, LegendItemWidth - 34, LegendLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     Utf8(Order[I]));
  }
  const double PanelsTop = HeadHeight + LegendHeight(Order.size());
  for (std::size_t P = 0; P < Panels.size(); ++P) {
    // Panels fill the rows from left to right: panel 4 has column 4 % 3 = 1 and row 4 / 3 = 1, so
    // its box starts 600 pixels in and 380 below PanelsTop.
    const QRectF Box(static_cast<double>(P % Columns) * PanelWidth, PanelsTop + static_cast<double>(P / Columns) * PanelHeight,
                     PanelWidth, PanelHeight);
    DrawPanel(Painter, Box, Panels[P], Scale, Colour);
  }
}

void SaveProfileChart(const std::vector<TCurvePanel> &Panels, const TChartTitle &Title, TCurveScale Scale,
                      const std::string &FileName) {
  // The checks all come before WritePicture, so a refused call has not begun to write.
  if (Panels.empty()) throw std::runtime_error("The profile has no measured line to draw");
  const std::optional<TPictureFormat> Format = PictureFormatOf(FileName);
  if (!Format) throw std::runtime_error("\"" + FileName + "\" is no PNG or SVG file name (.png or .svg)");
  RequireOutputSparesInputs(FileName, {});
  const QSize Size = ProfileChartSize(Panels);
  WritePicture(FileName, *Format, Size, QStringLiteral("Profile"), QString(),
               [&](QPainter &Painter) { RenderProfileChart(Panels, Title, Scale, Painter, Size); });
}
