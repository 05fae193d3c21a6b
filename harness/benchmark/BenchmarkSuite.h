#pragma once
// The benchmark suite: three timed workloads over the benchmark string sets,
// each turned into an integer figure, and the repeated runs built on them.
// The handlers themselves are TMainForm's (see BenchmarkSuite.cpp).

#include <cstdint>
#include <string>

constexpr int BenchmarkRuns = 7;
constexpr int BenchmarkRepeats = 3000;
constexpr int Benchmark2Repeats = 10;
constexpr double Benchmark1Scale = 258.0;
constexpr double Benchmark2Scale = 325.0;
constexpr double Benchmark3Scale = 255.0;

// Candidate calls of one timed run of each workload.
constexpr long Benchmark1CallsPerRun = 2L * BenchmarkRepeats * 79 * 78;
constexpr long Benchmark2CallsPerRun = 2L * Benchmark2Repeats * 300 * 300;
constexpr long Benchmark3CallsPerRun = 2L * BenchmarkRepeats * 79 * 79;

// Counts ÷ Frequency seconds, times Scale, rounded to the nearest integer
// with a half going to the even neighbour.
unsigned BenchmarkFigure(std::int64_t Counts, std::int64_t Frequency, double Scale);

// The report lines of one benchmark.
std::string BenchmarkLine(const std::string &Name, char Digit, unsigned B1, unsigned B2, unsigned B3);
std::string FailureRow(const std::string &Name, char Digit);
