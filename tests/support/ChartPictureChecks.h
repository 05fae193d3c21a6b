#pragma once
// Checks of a written chart picture: a PNG of the expected size with all
// three bar colours and text on it, an SVG that is well-formed XML and names
// every candidate of the table.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <set>
#include <string>

#include "candidates/table/CandidateTable.h"

// The colours of Bench1, Bench2 and Bench3 in the chart.
inline const QRgb ChartBenchColours[3] = {qRgb(52, 101, 164), qRgb(245, 121, 0), qRgb(78, 154, 6)};

inline void ExpectChartPng(const std::string &File, QSize Expected) {
  QImage Image;
  ASSERT_TRUE(Image.load(QString::fromStdString(File), "PNG")) << File;
  EXPECT_EQ(Image.size(), Expected);
  int Bench[3] = {0, 0, 0}, Dark = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QRgb Pixel = Image.pixel(X, Y) | 0xFF000000u;
      for (int B = 0; B < 3; ++B) Bench[B] += Pixel == ChartBenchColours[B];
      Dark += qGray(Pixel) < 64;
    }
  // Every workload shows in the bars, and there is text.
  for (int B = 0; B < 3; ++B) EXPECT_GT(Bench[B], 2000) << "Bench" << B + 1;
  EXPECT_GT(Dark, 2000);
}

inline void ExpectChartSvgWithEveryCandidate(const std::string &File) {
  QFile Svg(QString::fromStdString(File));
  ASSERT_TRUE(Svg.open(QIODevice::ReadOnly)) << File;
  QXmlStreamReader Reader(&Svg);
  QString Root;
  std::set<std::string> Texts;
  while (!Reader.atEnd()) {
    Reader.readNext();
    if (Reader.isStartElement() && Root.isEmpty()) Root = Reader.name().toString();
    if (Reader.isCharacters()) Texts.insert(Reader.text().trimmed().toString().toStdString());
  }
  ASSERT_FALSE(Reader.hasError()) << Reader.errorString().toStdString();
  EXPECT_EQ(Root, QStringLiteral("svg"));
  std::set<std::string> Candidates;
  for (const TCandidateEntry &Entry : CandidateTable) {
    const std::string Name = Entry.Name;
    Candidates.insert(Name.substr(0, Name.size() - 2));
  }
  ASSERT_EQ(Candidates.size(), static_cast<size_t>(CandidateCount));
  // Each candidate's name is a text of its own.
  for (const std::string &Candidate : Candidates) EXPECT_EQ(Texts.count(Candidate), 1u) << Candidate;
}
