// The standings store under load: 1,000 machines of ten targets with ten
// ranking runs each (10,000 blocks, made from the real ranking files by
// varying the machine lines and scaling the figures by a clock factor and a
// little noise per run), imported into SQLite and into PostgreSQL (a server
// of its own through scripts/standings-server.sh), then 600 machines more
// (16,000 blocks, 1,024,000 entry lines) and the standings of every target.
//
//   build/benchmarks/bench_standings [FOLDER]
//
// Prints blocks per second of the import and the seconds of the standings
// (reading every block and computing them) on each engine.

#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "runs/standings/blocks/StandingsBlock.h"
#include "runs/standings/import/ImportResults.h"
#include "runs/standings/output/StandingsOutput.h"
#include "runs/standings/rules/StandingsRules.h"
#include "runs/standings/store/StandingsStore.h"

namespace {

using TClock = std::chrono::steady_clock;

// Uses a steady clock, so a change of the system time during a run cannot distort the seconds
// returned.
double Since(TClock::time_point Start) { return std::chrono::duration<double>(TClock::now() - Start).count(); }

std::string Read(const std::string &Name) {
  std::ifstream File(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

// One machine's file of ten ranking blocks.
std::string MachineFile(const std::vector<TStandingsBlock> &Rankings, const std::vector<std::string> &Headers2,
                        int Machine, std::mt19937 &Random) {
  // Factor is drawn once per machine and applies to all ten blocks, while Noise is drawn anew for
  // each entry line. A factor of 1.2 and a noise of 0.99 scale a figure of 50.0 to 59.4.
  std::uniform_real_distribution<double> Clock(0.7, 1.4), Noise(0.98, 1.02);
  const double Factor = Clock(Random);
  const int Target = Machine % 10;
  std::string Text;
  for (int Run = 0; Run < 10; ++Run) {
    const TStandingsBlock &From = Rankings[static_cast<size_t>(Run) % Rankings.size()];
    std::string Header2 = Headers2[static_cast<size_t>(Run) % Headers2.size()];
    const std::string Model = "model 01";
    // Both texts searched for must occur in the header: a failed find returns npos, and replace
    // then throws std::out_of_range. Machine 37 turns model 01 into model 07 and gets its number
    // after AMD EPYC, so machines that share a target still differ in their header.
    Header2.replace(Header2.find(Model), Model.size(), "model 0" + std::to_string(Target));
    Header2.replace(Header2.find("AMD EPYC ("), 10, "AMD EPYC " + std::to_string(Machine) + " (");
    char Stamp[64];
    // The run gives the hour and the machine number the minute and second, so no two blocks of the
    // 1,600 machines share a stamp: run 3 of machine 125 gets 03:05:02.
    std::snprintf(Stamp, sizeof Stamp, "[01/02/27 %02d:%02d:%02d]", Run, Machine % 60, Machine / 60 % 60);
    Text += std::string(Stamp) + " Running \"strcomp-bench\" ranking version 2.7.0 with compiler settings: \"R- Q- O+\".\r\n";
    Text += Header2 + "\r\n";
    for (const TStoredEntry &E : From.Entries) {
      const double Scale = Factor * Noise(Random);
      double Rounded[3], Sum = 0;
      char Line[160];
      for (int F = 0; F < 3; ++F) {
        Rounded[F] = std::round(E.Figures[F] * Scale * 10) / 10;
        // The total adds the rounded figures, so it agrees with the printed columns: three scaled
        // figures of 1.04 are written as 1.0 each and total 3.0, where the unrounded sum would
        // print 3.1.
        Sum += Rounded[F];
      }
      std::snprintf(Line, sizeof Line, "%s\t%s\t%.1f\t%.1f\t%.1f\t%.1f\t\xC2\xB1%.1f%%\r\n", E.Entry.c_str(),
                    E.Digit.c_str(), Rounded[0], Rounded[1], Rounded[2], Sum, E.IntervalPercent);
      Text += Line;
    }
    Text += "\r\n";
  }
  return Text;
}

struct TFigures {
  double ImportSeconds = 0;
  double StandingsSeconds = 0;
  size_t Entries = 0;
};

// Only the import of First is timed; More is imported off the clock, so that the standings are
// then computed over the larger store. Url must lead to an empty store, or the import time is not
// comparable between rounds.
TFigures Measure(const std::string &Url, const std::vector<std::string> &First, const std::vector<std::string> &More) {
  TFigures Figures;
  const auto Refused = [](const EResultsFileRefused &Why) { std::fprintf(stderr, "refused %s\n", Why.what()); };
  {
    // The enclosing block ends this writing store's life before the same store is opened again for
    // reading.
    const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Write);
    const TClock::time_point Start = TClock::now();
    ImportResults(*Store, First, Refused);
    Figures.ImportSeconds = Since(Start);
    ImportResults(*Store, More, Refused);
  }
  const TClock::time_point Start = TClock::now();
  // The reading store is a temporary that is destroyed at the end of this statement, so opening
  // and closing it count towards the standings time.
  const std::vector<TStandingsBlock> Blocks = OpenStandingsStore(Url, TStoreAccess::Read)->LoadBlocks("");
  const TStandings Standings = ComputeStandings(Blocks);
  const std::string Text = StandingsText(Standings);
  Figures.StandingsSeconds = Since(Start);
  for (const TStandingsBlock &B : Blocks) Figures.Entries += B.Entries.size();
  if (Standings.Targets.size() != 10) std::fprintf(stderr, "expected 10 targets, got %zu\n", Standings.Targets.size());
  return Figures;
}

// Blocks must be the size of the timed import alone, since it is divided by ImportSeconds; the
// entry lines, by contrast, are those of the whole store.
void Print(const char *Engine, const TFigures &F, size_t Blocks) {
  std::printf("%-10s import %5zu blocks: %6.2f s = %6.0f blocks/s; standings over %zu entry lines: %.3f s\n", Engine,
              Blocks, F.ImportSeconds, static_cast<double>(Blocks) / F.ImportSeconds, F.Entries, F.StandingsSeconds);
}

}  // namespace

int main(int Argc, char **Argv) {
  // The process id keeps simultaneous runs apart. This default folder is deleted at the end, while
  // a folder given as argument stays.
  const std::string Folder = Argc > 1 ? Argv[1] : "/tmp/bench_standings." + std::to_string(getpid());
  std::filesystem::create_directories(Folder + "/files");
  const std::string Fixtures = STANDINGS_FIXTURES "/AMD_F25_M1/";
  std::vector<TStandingsBlock> Rankings;
  std::vector<std::string> Headers2;
  for (int I = 1; I <= 10; ++I) {
    const std::string Name = Fixtures + "ranking-" + std::to_string(I) + ".txt";
    // Rankings and Headers2 grow in step, so one index means the same fixture in both; MachineFile
    // relies on this when it picks from each by run number.
    Rankings.push_back(ParseResultsFile(Name)[0]);
    const std::string Text = Read(Name);
    // Second is where the second line starts, just past the first CRLF. The slice taken from there
    // leaves out the closing CRLF, because MachineFile appends its own.
    const size_t Second = Text.find("\r\n") + 2;
    Headers2.push_back(Text.substr(Second, Text.find("\r\n", Second) - Second));
  }
  // The fixed seed repeats the same sequence of random numbers in each execution, so the figures
  // written do not vary between executions.
  std::mt19937 Random(2027);
  std::vector<std::string> First, More;
  for (int Machine = 0; Machine < 1600; ++Machine) {
    const std::string Name = Folder + "/files/machine-" + std::to_string(Machine) + ".txt";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // an import reads it.
    std::ofstream(Name, std::ios::binary) << MachineFile(Rankings, Headers2, Machine, Random);
    (Machine < 1000 ? First : More).push_back(Name);
  }

  const std::string Server = Folder + "/server";
  std::string Url;
  // Error output is merged in and each line read replaces the one before, so the last line
  // remains. It is used as the connection URL if the prefix fits and printed as the reason
  // otherwise.
  if (std::FILE *Pipe = popen(("'" STANDINGS_SERVER_SCRIPT "' start '" + Server + "' 2>&1").c_str(), "r")) {
    char Line[512];
    while (std::fgets(Line, sizeof Line, Pipe) != nullptr) Url = Line;
    pclose(Pipe);
  }
  while (!Url.empty() && Url.back() == '\n') Url.pop_back();
  const bool WithServer = Url.rfind("postgresql://", 0) == 0;
  if (!WithServer) std::printf("PostgreSQL: no server (%s)\n", Url.c_str());

  // Three rounds, the engines one after the other in each, on empty stores:
  // on a shared machine only figures taken side by side compare.
  std::vector<TFigures> Sqlite, Postgres;
  for (int Round = 0; Round < 3; ++Round) {
    const std::string File = Folder + "/standings-" + std::to_string(Round) + ".sqlite";
    Sqlite.push_back(Measure(File, First, More));
    Print("SQLite", Sqlite.back(), 10000);
    std::filesystem::remove(File);
    if (!WithServer) continue;
    Postgres.push_back(Measure(Url, First, More));
    Print("PostgreSQL", Postgres.back(), 10000);
    PGconn *Connection = PQconnectdb(Url.c_str());
    // All rounds share one server, so the tables are emptied here; the SQLite rounds get a new
    // file each instead.
    PQclear(PQexec(Connection, "TRUNCATE entries, blocks, machines"));
    PQfinish(Connection);
  }
  // Takes the vector by value, so sorting leaves the caller's rounds in order. Each field is
  // ranked on its own: the import and standings medians may come from different rounds.
  const auto Median = [](std::vector<TFigures> Of, double TFigures::*Field) {
    std::sort(Of.begin(), Of.end(), [&](const TFigures &A, const TFigures &B) { return A.*Field < B.*Field; });
    return Of[Of.size() / 2].*Field;
  };
  std::printf("median SQLite: %.0f blocks/s, standings %.3f s\n", 10000 / Median(Sqlite, &TFigures::ImportSeconds),
              Median(Sqlite, &TFigures::StandingsSeconds));
  if (WithServer) {
    std::printf("median PostgreSQL: %.0f blocks/s, standings %.3f s\n", 10000 / Median(Postgres, &TFigures::ImportSeconds),
                Median(Postgres, &TFigures::StandingsSeconds));
    // A value above 1 means PostgreSQL took longer: 3 s against 2 s prints 1.50x.
    std::printf("PostgreSQL / SQLite, medians: import time %.2fx, standings %.2fx\n",
                Median(Postgres, &TFigures::ImportSeconds) / Median(Sqlite, &TFigures::ImportSeconds),
                Median(Postgres, &TFigures::StandingsSeconds) / Median(Sqlite, &TFigures::StandingsSeconds));
    // The server's folder lies inside Folder, so the server is stopped before the folder is
    // removed.
    std::system(("'" STANDINGS_SERVER_SCRIPT "' stop '" + Server + "'").c_str());
  }
  if (Argc <= 1) std::filesystem::remove_all(Folder);
  return 0;
}
