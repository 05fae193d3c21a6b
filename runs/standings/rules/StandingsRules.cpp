#include "runs/standings/rules/StandingsRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

constexpr double Z95 = 1.96;

char CopyLetter(const std::string &Entry) {
  const size_t N = Entry.size();
  if (N < 3 || Entry[N - 2] != '_') return 0;
  const char Letter = Entry[N - 1];
  return Letter >= 'a' && Letter <= 'd' ? Letter : 0;
}

std::string MachineKey(const TMachineDescription &M) {
  return M.Processor + '\n' + M.OS + '\n' + M.InstructionSets;
}

struct TRunFigure {
  double LogRatio;
  double H;
  char Copy;
};

struct TCandidateRuns {
  std::map<std::string, std::vector<TRunFigure>> ByMachine;  // machine key -> runs
  bool SeenInRun = false;
  double PositionSum = 0;  // of its best line in each run: equal figures keep the runs' order
};

// A candidate's standing inside one run, for the places. With the
// ranking's place ranges (Position, First, Last: its best copy's line among
// the run's measured lines, and that line's range), a candidate B is surely
// ahead of A where B's best line comes before A's range, surely behind
// where it comes after it; without them (older ranking lines, Benchmark
// All) where the intervals of their ratios do not overlap.
struct TRunPlace {
  double Low = 0, High = 0;  // the run's ratio ± its interval
  int Position = 0, First = 0, Last = 0;
};
using TRunPlaces = std::map<std::string, TRunPlace>;  // candidate -> its place in the run

bool SurelyAhead(const TRunPlace &B, const TRunPlace &A) {
  return A.First > 0 ? B.Position < A.First : B.High < A.Low;
}
bool SurelyBehind(const TRunPlace &B, const TRunPlace &A) {
  return A.First > 0 ? B.Position > A.Last : B.Low > A.High;
}

// The candidate figures of one run: best copy per candidate, as a log ratio
// to the run's best entry.
TRunPlaces AddRun(const TStandingsBlock &Run, std::map<std::string, TCandidateRuns> &Candidates) {
  TRunPlaces Places;
  double Best = 0;
  for (const TStoredEntry &E : Run.Entries)
    if (!E.Failed && E.Total > 0 && (Best == 0 || E.Total < Best)) Best = E.Total;
  std::map<std::string, std::pair<const TStoredEntry *, int>> BestCopy;  // with its line's place
  int Position = 0;
  for (const TStoredEntry &E : Run.Entries) {
    const std::string Candidate = CandidateOfEntry(E.Entry);
    TCandidateRuns &Runs = Candidates[Candidate];
    Runs.SeenInRun = true;
    if (E.Failed || E.Total <= 0) continue;
    ++Position;
    auto &Held = BestCopy[Candidate];
    // The first of equal totals is the ranking's best copy.
    if (Held.first == nullptr || E.Total < Held.first->Total) Held = {&E, Position};
  }
  if (Best == 0) return Places;
  const std::string Machine = MachineKey(Run.Machine);
  for (const auto &[Candidate, Held] : BestCopy) {
    const TStoredEntry &Entry = *Held.first;
    const bool Ranked = Run.Kind == TBlockKind::Ranking;
    const double H = Ranked ? std::log1p(Entry.IntervalPercent / 100) : 0;
    const double Ratio = Entry.Total / Best, P = Ranked ? Entry.IntervalPercent / 100 : 0;
    Candidates[Candidate].ByMachine[Machine].push_back({std::log(Ratio), H, CopyLetter(Entry.Entry)});
    Candidates[Candidate].PositionSum += Held.second;
    TRunPlace &Place = Places[Candidate];
    Place.Low = Ratio * (1 - P);
    Place.High = Ratio * (1 + P);
    if (Ranked && Entry.PlaceFirst > 0) Place = {Place.Low, Place.High, Held.second, Entry.PlaceFirst, Entry.PlaceLast};
  }
  return Places;
}

void Combine(const TCandidateRuns &Runs, TCandidateStanding &Row) {
  std::map<std::string, std::vector<TRunRatio>> ByMachine;
  std::map<char, int> CopyCounts;
  for (const auto &[Machine, Figures] : Runs.ByMachine)
    for (const TRunFigure &F : Figures) {
      ByMachine[Machine].push_back({F.LogRatio, F.H});
      ++CopyCounts[F.Copy];
    }
  const TCombinedRatio Combined = CombineRunRatios(ByMachine);
  Row.Machines = Combined.Machines;
  Row.Runs = Combined.Runs;
  Row.Measured = Combined.Runs > 0;
  if (!Row.Measured) return;
  Row.Ratio = Combined.Ratio;
  Row.IntervalPercent = Combined.IntervalPercent;
  int Most = 0;
  for (const auto &[Copy, Count] : CopyCounts)
    if (Count > Most) Most = Count, Row.BestCopy = Copy;
}

// Places among Rows[From, To), already in order. B is surely ahead of A
// (or behind it) on a machine when most of its runs that measured both
// (more than half) say so by A's place in that run: runs of one machine
// repeat one measurement, so one noisy run does not tie a pair the others
// part. On the target, when every machine that measured both says so:
// machines differ for real, and a pair they disagree on is tied. A pair no
// run measured together is tied. A's range then runs from 1 + those surely
// ahead to those not surely behind, widened to hold its own row. For a
// single ranking run with place ranges, this is each candidate's best
// copy's range counted in candidates: the candidates whose best line comes
// before that range, and those whose best line lies at or before its end.
void Place(std::vector<TCandidateStanding> &Rows, size_t From, size_t To, int Before,
           const std::map<std::string, std::vector<TRunPlaces>> &RunsByMachine) {
  // Each run's places by row (null where the run did not measure the row's
  // candidate), machine by machine.
  std::vector<std::vector<std::vector<const TRunPlace *>>> ByRow;
  for (const auto &[Machine, Runs] : RunsByMachine) {
    ByRow.emplace_back();
    for (const TRunPlaces &Run : Runs) {
      std::vector<const TRunPlace *> Of(To - From, nullptr);
      for (size_t R = From; R < To; ++R) {
        const auto Found = Run.find(Rows[R].Candidate);
        if (Found != Run.end()) Of[R - From] = &Found->second;
      }
      ByRow.back().push_back(std::move(Of));
    }
  }
  const auto Surely = [&ByRow](size_t B, size_t A, bool Ahead) {
    bool Together = false;
    for (const std::vector<std::vector<const TRunPlace *>> &Machine : ByRow) {
      int Both = 0, Says = 0;
      for (const std::vector<const TRunPlace *> &Run : Machine) {
        if (Run[A] == nullptr || Run[B] == nullptr) continue;
        ++Both;
        Says += Ahead ? SurelyAhead(*Run[B], *Run[A]) : SurelyBehind(*Run[B], *Run[A]);
      }
      if (Both == 0) continue;
      Together = true;
      if (2 * Says <= Both) return false;
    }
    return Together;
  };
  for (size_t A = From; A < To; ++A) {
    int Ahead = 0, NotBehind = 1;
    for (size_t B = From; B < To; ++B) {
      if (B == A) continue;
      if (Surely(B - From, A - From, true)) ++Ahead;
      if (!Surely(B - From, A - From, false)) ++NotBehind;
    }
    const int Own = static_cast<int>(A - From) + 1;
    Rows[A].PlaceFirst = Before + std::min(1 + Ahead, Own);
    Rows[A].PlaceLast = Before + std::max(NotBehind, Own);
  }
}

TTargetStandings StandingsOf(const std::string &Target, const std::vector<const TStandingsBlock *> &Blocks) {
  TTargetStandings Result;
  Result.Target = Target;
  bool AnyRanking = false;
  for (const TStandingsBlock *B : Blocks) AnyRanking |= B->Kind == TBlockKind::Ranking;
  const TBlockKind Kind = AnyRanking ? TBlockKind::Ranking : TBlockKind::Benchmark;
  Result.Kind = BlockKindName(Kind);

  std::map<std::string, TCandidateRuns> Candidates;
  std::map<std::string, std::set<std::string>> Failures;
  std::set<std::string> Machines;
  std::map<std::string, std::vector<TRunPlaces>> RunPlaces;  // by machine
  for (const TStandingsBlock *B : Blocks) {
    if (B->Kind == Kind) {
      RunPlaces[MachineKey(B->Machine)].push_back(AddRun(*B, Candidates));
      ++Result.Runs;
      Machines.insert(MachineKey(B->Machine));
    } else if (B->Kind == TBlockKind::Validation || B->Kind == TBlockKind::DeepValidation) {
      for (const TStoredEntry &E : B->Entries)
        if (!E.Passed) Failures[CandidateOfEntry(E.Entry)].insert(BlockKindName(B->Kind));
    }
  }
  Result.Machines = static_cast<int>(Machines.size());
  if (Result.Runs == 0) return Result;
  for (const auto &[Name, Runs] : Candidates) {
    TCandidateStanding Row;
    Row.Candidate = Name;
    Combine(Runs, Row);
    const auto Failed = Failures.find(Name);
    if (Failed != Failures.end()) {
      Row.Marked = true;
      Row.FailedIn.assign(Failed->second.begin(), Failed->second.end());
    }
    Result.Rows.push_back(Row);
  }
  // Order: unmarked measured, marked measured, never measured; by figure,
  // then by the mean place of the best lines in the runs (a ranking's
  // order of equal totals), then by name.
  const auto Group = [](const TCandidateStanding &R) { return !R.Measured ? 2 : R.Marked ? 1 : 0; };
  std::sort(Result.Rows.begin(), Result.Rows.end(), [&](const TCandidateStanding &A, const TCandidateStanding &B) {
    if (Group(A) != Group(B)) return Group(A) < Group(B);
    if (A.Ratio != B.Ratio) return A.Ratio < B.Ratio;
    const double PlaceA = A.Runs ? Candidates[A.Candidate].PositionSum / A.Runs : 0;
    const double PlaceB = B.Runs ? Candidates[B.Candidate].PositionSum / B.Runs : 0;
    if (PlaceA != PlaceB) return PlaceA < PlaceB;
    return A.Candidate < B.Candidate;
  });
  // Sorted: the first measured row is the best unmarked candidate (or the
  // best marked one when all are marked).
  double Scale = 0;
  for (const TCandidateStanding &R : Result.Rows)
    if (R.Measured) {
      Scale = R.Ratio;
      break;
    }
  size_t Unmarked = 0, Measured = 0;
  for (TCandidateStanding &R : Result.Rows) {
    if (!R.Measured) continue;
    ++Measured;
    if (!R.Marked) ++Unmarked;
    R.Ratio /= Scale;
    R.Low = R.Ratio * (1 - R.IntervalPercent / 100);
    R.High = R.Ratio * (1 + R.IntervalPercent / 100);
  }
  Place(Result.Rows, 0, Unmarked, 0, RunPlaces);
  Place(Result.Rows, Unmarked, Measured, static_cast<int>(Unmarked), RunPlaces);
  return Result;
}

}  // namespace

TCombinedRatio CombineRunRatios(const std::map<std::string, std::vector<TRunRatio>> &ByMachine) {
  TCombinedRatio Result;
  std::vector<double> MachineMeans;
  double SumH2 = 0, WithinSquares = 0;
  int WithinFreedom = 0;
  for (const auto &[Machine, Figures] : ByMachine) {
    if (Figures.empty()) continue;
    double Sum = 0;
    for (const TRunRatio &F : Figures) {
      Sum += F.LogRatio;
      SumH2 += F.H * F.H;
    }
    const double Mean = Sum / static_cast<double>(Figures.size());
    for (const TRunRatio &F : Figures) WithinSquares += (F.LogRatio - Mean) * (F.LogRatio - Mean);
    WithinFreedom += static_cast<int>(Figures.size()) - 1;
    Result.Runs += static_cast<int>(Figures.size());
    MachineMeans.push_back(Mean);
  }
  Result.Machines = static_cast<int>(MachineMeans.size());
  if (Result.Runs == 0) return Result;
  double Mean = 0;
  for (const double M : MachineMeans) Mean += M;
  Mean /= static_cast<double>(MachineMeans.size());
  double Between = 0;
  if (MachineMeans.size() > 1) {
    for (const double M : MachineMeans) Between += (M - Mean) * (M - Mean);
    Between /= static_cast<double>(MachineMeans.size() - 1);
  }
  const double Within = WithinFreedom > 0 ? WithinSquares / WithinFreedom : 0;
  const double H = std::sqrt(SumH2 / Result.Runs + Z95 * Z95 * (Between + Within));
  Result.Ratio = std::exp(Mean);
  Result.IntervalPercent = std::expm1(H) * 100;
  return Result;
}

TStandings ComputeStandings(const std::vector<TStandingsBlock> &Blocks) {
  std::map<std::string, std::vector<const TStandingsBlock *>> ByTarget;
  for (const TStandingsBlock &B : Blocks) ByTarget[B.Machine.Target].push_back(&B);
  TStandings Result;
  for (const auto &[Target, Of] : ByTarget) {
    TTargetStandings Standings = StandingsOf(Target, Of);
    if (Standings.Runs > 0) Result.Targets.push_back(std::move(Standings));
  }

  // Blended: every candidate seen anywhere, scored where it qualifies.
  std::set<std::string> Names;
  for (const TTargetStandings &T : Result.Targets)
    for (const TCandidateStanding &R : T.Rows) Names.insert(R.Candidate);
  for (const std::string &Name : Names) {
    double SumLog = 0;
    TBlendedChoice Choice{Name, 0, 0, ""};
    std::string Why;
    for (const TTargetStandings &T : Result.Targets) {
      const auto Row = std::find_if(T.Rows.begin(), T.Rows.end(),
                                    [&](const TCandidateStanding &R) { return R.Candidate == Name; });
      if (Row == T.Rows.end() || !Row->Measured) {
        Why = "no figure on " + T.Target;
        break;
      }
      if (Row->Marked) {
        Why = "failed " + Row->FailedIn.front() + " on " + T.Target;
        break;
      }
      SumLog += std::log(Row->Ratio);
      if (Row->Ratio > Choice.WorstRatio) {
        Choice.WorstRatio = Row->Ratio;
        Choice.WorstTarget = T.Target;
      }
    }
    if (!Why.empty()) {
      Result.NotBlended.emplace_back(Name, Why);
      continue;
    }
    Choice.Score = std::exp(SumLog / static_cast<double>(Result.Targets.size()));
    Result.Blended.push_back(Choice);
  }
  std::sort(Result.Blended.begin(), Result.Blended.end(), [](const TBlendedChoice &A, const TBlendedChoice &B) {
    return A.Score != B.Score ? A.Score < B.Score : A.Candidate < B.Candidate;
  });
  Result.Profiles = ProfileStandings(Blocks);
  return Result;
}
