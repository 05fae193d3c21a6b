#include "ui/chart/ChartPicture.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QPen>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/FileNames.h"
#include "runs/files/FileUpdate.h"
#include "runs/files/OutputPath.h"
#include "ui/text/Latin1Text.h"

namespace {

constexpr int PictureWidth = 1200;
constexpr int RowHeight = 16;
constexpr int FixedHeight = 200;
constexpr int LabelPixels = 12;
constexpr int Gap = 8;
// Taller pictures than this are beyond what QImage and viewers handle.
constexpr int LargestPictureHeight = 32000;

const QColor BenchColours[3] = {QColor(52, 101, 164), QColor(245, 121, 0), QColor(78, 154, 6)};
const QColor WhiskerColour(40, 40, 40);
const QColor FailedColour(204, 0, 0);

// A row of the chart from the top: a copy, or the gap between two candidates.
struct TRow {
  const TChartGroup *Group = nullptr;
  const TChartCopy *Copy = nullptr;  // null for a gap
  bool FirstOfGroup = false;
};

std::vector<TRow> RowsOf(const TChartModel &Model) {
  std::vector<TRow> Rows;
  for (const TChartGroup &Group : Model.Groups) {
    if (!Rows.empty()) Rows.push_back({});
    for (const TChartCopy &Copy : Group.Copies) Rows.push_back({&Group, &Copy, &Copy == &Group.Copies.front()});
  }
  return Rows;
}

QFont LabelFont() {
  QFont Font;
  Font.setPixelSize(LabelPixels);
  return Font;
}

// The texts and whiskers Qt Charts has no series for: candidate names and
// copy labels left of the bars, totals at their ends, whiskers (to the
// slowest line, or both ways for a ranking's interval), "Failed". They are
// children of the chart and follow its plot area.
class TChartAnnotations : public QObject {
 public:
  TChartAnnotations(QChart *Chart, QHorizontalStackedBarSeries *Series, const TChartModel &Model, TChartAxis Axis)
      : QObject(Chart), Chart(Chart), Series(Series), Model(Model), Axis(Axis), Rows(RowsOf(this->Model)) {
    const QFont Font = LabelFont();
    QFontMetricsF Metrics(Font);
    for (size_t I = 0; I < Rows.size(); ++I) {
      const TRow &Row = Rows[I];
      if (Row.Copy == nullptr) continue;
      TItems Items;
      Items.Row = static_cast<int>(I);
      Items.Copy = Text(Latin1(CopyLabel(*Row.Copy)), Font, Qt::black);
      CopyColumn = std::max(CopyColumn, Metrics.horizontalAdvance(Items.Copy->text()));
      if (Row.FirstOfGroup && Row.Copy->Letter != 0) {
        QFont Bold = Font;
        Bold.setBold(true);
        Items.Candidate = Text(Latin1(Row.Group->Candidate), Bold, Qt::black);
        NameColumn = std::max(NameColumn, QFontMetricsF(Bold).horizontalAdvance(Items.Candidate->text()));
        Items.GroupRows = static_cast<int>(Row.Group->Copies.size());
      }
      if (Row.Copy->Failed) {
        Items.Total = Text(QStringLiteral("Failed"), Font, FailedColour);
      } else {
        Items.Total = Text(QString::fromUtf8(TotalLabel(Model, Axis, *Row.Copy)), Font, Qt::black);
        if (Row.Copy->HasWhisker()) {
          Items.Whisker = new QGraphicsLineItem(Chart);
          Items.Cap = new QGraphicsLineItem(Chart);
          if (Row.Copy->Ranked) Items.LowCap = new QGraphicsLineItem(Chart);
          for (QGraphicsLineItem *Line : {Items.Whisker, Items.Cap, Items.LowCap}) {
            if (Line == nullptr) continue;
            Line->setPen(QPen(WhiskerColour, 1.5));
            Line->setZValue(10);
          }
        }
      }
      All.push_back(Items);
    }
    QObject::connect(Chart, &QChart::plotAreaChanged, this, [this] { Place(); });
  }

  // The room the two label columns need left of the plot area.
  qreal LabelWidth() const { return NameColumn + (NameColumn > 0 ? 2 * Gap : Gap) + CopyColumn + Gap; }

  void Place() {
    const QRectF Plot = Chart->plotArea();
    const int Count = static_cast<int>(Rows.size());
    for (const TItems &Items : All) {
      const TChartCopy &Copy = *Rows[static_cast<size_t>(Items.Row)].Copy;
      const qreal Index = Count - 1 - Items.Row;
      const qreal Y = Chart->mapToPosition(QPointF(0, Index), Series).y();
      const qreal Half = Items.Copy->boundingRect().height() / 2;
      Items.Copy->setPos(Plot.left() - Gap - Items.Copy->boundingRect().width(), Y - Half);
      if (Items.Candidate != nullptr) {
        const qreal Last = Chart->mapToPosition(QPointF(0, Index - (Items.GroupRows - 1)), Series).y();
        Items.Candidate->setPos(Plot.left() - Gap - CopyColumn - Gap - Items.Candidate->boundingRect().width(),
                                (Y + Last) / 2 - Half);
      }
      const qreal BarEnd = X(Copy.Total, Index);
      qreal TextAt = BarEnd;
      if (Items.Whisker != nullptr) {
        const qreal WhiskerStart = X(Copy.WhiskerLow(), Index);
        const qreal WhiskerEnd = X(Copy.WhiskerHigh(), Index);
        Items.Whisker->setLine(WhiskerStart, Y, WhiskerEnd, Y);
        Items.Cap->setLine(WhiskerEnd, Y - RowHeight * 0.3, WhiskerEnd, Y + RowHeight * 0.3);
        if (Items.LowCap != nullptr)
          Items.LowCap->setLine(WhiskerStart, Y - RowHeight * 0.3, WhiskerStart, Y + RowHeight * 0.3);
        TextAt = std::max(BarEnd, WhiskerEnd);
      }
      Items.Total->setPos(TextAt + Gap / 2, Y - Half);
    }
  }

 private:
  struct TItems {
    int Row = 0;
    int GroupRows = 0;
    QGraphicsSimpleTextItem *Copy = nullptr;
    QGraphicsSimpleTextItem *Candidate = nullptr;
    QGraphicsSimpleTextItem *Total = nullptr;
    QGraphicsLineItem *Whisker = nullptr;
    QGraphicsLineItem *Cap = nullptr;
    QGraphicsLineItem *LowCap = nullptr;  // a ranking's interval has two
  };

  // The scene's x of a total in the row Index.
  qreal X(double Total, qreal Index) const {
    return Chart->mapToPosition(QPointF(AxisPosition(Model, Axis, Total), Index), Series).x();
  }

  QGraphicsSimpleTextItem *Text(const QString &Value, const QFont &Font, const QColor &Colour) {
    auto *Item = new QGraphicsSimpleTextItem(Value, Chart);
    Item->setFont(Font);
    Item->setBrush(Colour);
    Item->setZValue(10);
    return Item;
  }

  QChart *Chart;
  QHorizontalStackedBarSeries *Series;
  const TChartModel Model;  // its own copy: the rows point into it
  TChartAxis Axis;
  std::vector<TRow> Rows;
  std::vector<TItems> All;
  qreal NameColumn = 0;
  qreal CopyColumn = 0;
};

// Puts the texts and whiskers where the chart's current layout has the bars.
void PlaceAnnotations(QChart *Chart) {
  for (QObject *Child : Chart->children())
    if (auto *Annotations = dynamic_cast<TChartAnnotations *>(Child)) Annotations->Place();
}

// The heading, the processor, and who is first in a ranking.
QString TitleHtml(const TChartModel &Model) {
  const TChartTitle &Title = Model.Title;
  QString Html = QStringLiteral("<b>%1</b>").arg(Latin1(ChartHeading(Title)).toHtmlEscaped());
  if (!Title.Processor.empty()) Html += QStringLiteral("<br>") + Latin1(Title.Processor).toHtmlEscaped();
  if (!Model.FirstPlace.empty()) Html += QStringLiteral("<br>") + QString::fromUtf8(Model.FirstPlace.c_str()).toHtmlEscaped();
  return Html;
}

void RenderChart(const TChartModel &Model, TChartAxis Axis, QPainter &Painter, const QSize &Size) {
  QGraphicsScene Scene;
  QChart *Chart = BuildChart(Model, Axis);
  Scene.addItem(Chart);
  Chart->setGeometry(QRectF(QPointF(0, 0), Size));
  LayOutChart(Chart);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF Area(QPointF(0, 0), Size);
  Scene.render(&Painter, Area, Area);
}

[[noreturn]] void RaiseWriteError(const std::string &FileName, const QString &Reason) {
  throw std::runtime_error("Cannot write file \"" + FileName + "\". " + Reason.toStdString());
}

}  // namespace

std::optional<TPictureFormat> PictureFormatOf(const std::string &FileName) {
  const QString Name = QFile::decodeName(BaseNameOf(FileName).c_str());
  // A name of its extension alone (".png") names no picture.
  if (Name.size() <= 4) return std::nullopt;
  if (Name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return TPictureFormat::Png;
  if (Name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return TPictureFormat::Svg;
  return std::nullopt;
}

QSize ChartPictureSize(const TChartModel &Model) {
  return QSize(PictureWidth, FixedHeight + RowHeight * static_cast<int>(RowsOf(Model).size()));
}

QChart *BuildChart(const TChartModel &Model, TChartAxis Axis) {
  auto *Chart = new QChart;
  Chart->setAnimationOptions(QChart::NoAnimation);
  Chart->setBackgroundBrush(Qt::white);
  Chart->setTitle(TitleHtml(Model));
  QFont TitleFont;
  TitleFont.setPixelSize(15);
  Chart->setTitleFont(TitleFont);

  const std::vector<TRow> Rows = RowsOf(Model);
  const int Count = static_cast<int>(Rows.size());
  auto *Series = new QHorizontalStackedBarSeries;
  // Linear: the three figures stacked. Logarithmic: one bar of the total,
  // since stacked parts of a logarithmic length mean nothing.
  const bool Stacked = Axis == TChartAxis::Linear;
  const char *const Names[3] = {"Bench1", "Bench2", "Bench3"};
  for (int B = 0; B < (Stacked ? 3 : 1); ++B) {
    auto *Set = new QBarSet(QString::fromLatin1(Stacked ? Names[B] : "Total"));
    Set->setColor(BenchColours[B]);
    Set->setBorderColor(BenchColours[B].darker(130));
    // Category 0 is the bottom row; the fastest candidate goes on top.
    for (int Index = 0; Index < Count; ++Index) {
      const TChartCopy *Copy = Rows[static_cast<size_t>(Count - 1 - Index)].Copy;
      const double Value = Copy == nullptr || Copy->Failed ? 0.0
                           : Stacked                      ? Copy->Figures[B]
                                                          : AxisPosition(Model, Axis, Copy->Total);
      Set->append(Value);
    }
    Series->append(Set);
  }
  Series->setBarWidth(0.8);
  Chart->addSeries(Series);

  auto *RowAxis = new QBarCategoryAxis;
  QStringList Categories;
  for (int Index = 0; Index < Count; ++Index) Categories.append(QString::number(Index));
  RowAxis->append(Categories);
  RowAxis->setLabelsVisible(false);
  RowAxis->setGridLineVisible(false);
  Chart->addAxis(RowAxis, Qt::AlignLeft);
  Series->attachAxis(RowAxis);

  const TAxisRange Range = ChartAxisRange(Model, Axis);
  const QString Title = QString::fromUtf8(ChartAxisTitle(Model, Axis));
  if (Stacked) {
    auto *Figures = new QValueAxis;
    Figures->setRange(0, Range.High);
    Figures->applyNiceNumbers();
    // Whole figures only: an axis up to 1 (an empty chart) or a few has a
    // tick per whole figure, not five ticks that round to "0 0 0 1 1 1".
    if (Figures->max() < Figures->tickCount() - 1) Figures->setTickCount(static_cast<int>(std::ceil(Figures->max())) + 1);
    // Figures go up to 2^32 - 1, beyond what "%d" shows.
    Figures->setLabelFormat(QStringLiteral("%.0f"));
    Figures->setTitleText(Title);
    Chart->addAxis(Figures, Qt::AlignBottom);
    Series->attachAxis(Figures);
  } else {
    // Positions are log10(value ÷ low); the ticks carry the values.
    auto *Decades = new QCategoryAxis;
    Decades->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    Decades->setRange(0, std::log10(Range.High / Range.Low));
    Decades->setStartValue(0);
    // A category ends above its start, and a label at the axis's very
    // start would not fit: the tick at 0 goes without one.
    for (const TAxisTick &Tick : ChartAxisTicks(Model, Axis))
      if (Tick.Position > 0) Decades->append(QString::fromUtf8(Tick.Label), Tick.Position);
    Decades->setTitleText(Title);
    Chart->addAxis(Decades, Qt::AlignBottom);
    Series->attachAxis(Decades);
  }

  Chart->legend()->setAlignment(Qt::AlignTop);
  Chart->legend()->setVisible(true);

  auto *Annotations = new TChartAnnotations(Chart, Series, Model, Axis);
  Chart->setMargins(QMargins(static_cast<int>(Annotations->LabelWidth()), 8, 24, 8));
  return Chart;
}

void LayOutChart(QChart *Chart) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  PlaceAnnotations(Chart);
}

void WritePicture(const std::string &FileName, const TPictureFormat Format, const QSize Size, const QString &Title,
                  const QString &Description, const std::function<void(QPainter &)> &Render) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  if (Format == TPictureFormat::Png) {
    QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    {
      QPainter Painter(&Image);
      Render(Painter);
    }
    if (!Image.save(&Buffer, "PNG")) RaiseWriteError(FileName, QStringLiteral("The PNG could not be made"));
  } else {
    QSvgGenerator Svg;
    Svg.setOutputDevice(&Buffer);
    Svg.setSize(Size);
    Svg.setViewBox(QRect(QPoint(0, 0), Size));
    Svg.setTitle(Title);
    if (!Description.isEmpty()) Svg.setDescription(Description);
    QPainter Painter;
    if (!Painter.begin(&Svg)) RaiseWriteError(FileName, QStringLiteral("The SVG could not be made"));
    Render(Painter);
    Painter.end();
  }
  // As a results file is written: whole, under a lock, through a temporary
  // file, keeping links and the mode, refusing a read-only file.
  ReplaceFileContent(FileName, std::string(Bytes.constData(), static_cast<size_t>(Bytes.size())));
}

void SaveChartPicture(const TChartModel &Model, const std::string &FileName, TChartAxis Axis) {
  const std::optional<TPictureFormat> Format = PictureFormatOf(FileName);
  if (!Format) throw std::runtime_error("\"" + FileName + "\" is no PNG or SVG file name (.png or .svg)");
  const QSize Size = ChartPictureSize(Model);
  if (Size.height() > LargestPictureHeight)
    throw std::runtime_error("The chart of " + std::to_string(Model.Entries()) +
                             " entries is too tall for a picture (" + std::to_string(Size.height()) + " pixels)");
  // Nothing may be replaced that an output must spare; asked before drawing.
  RequireOutputSparesInputs(FileName, {});
  WritePicture(FileName, *Format, Size, Latin1(ChartHeading(Model.Title)), Latin1(Model.Title.Processor),
               [&](QPainter &Painter) { RenderChart(Model, Axis, Painter, Size); });
}
