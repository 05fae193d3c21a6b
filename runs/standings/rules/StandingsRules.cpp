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
};

// The candidate figures of one run: best copy per candidate, as a log ratio
// to the run's best entry.
void AddRun(const TStandingsBlock &Run, std::map<std::string, TCandidateRuns> &Candidates) {
  double Best = 0;
  for (const TStoredEntry &E : Run.Entries)
    if (!E.Failed && E.Total > 0 && (Best == 0 || E.Total < Best)) Best = E.Total;
  std::map<std::string, const TStoredEntry *> BestCopy;
  for (const TStoredEntry &E : Run.Entries) {
    const std::string Candidate = CandidateOfEntry(E.Entry);
    TCandidateRuns &Runs = Candidates[Candidate];
    Runs.SeenInRun = true;
    if (E.Failed || E.Total <= 0) continue;
    const TStoredEntry *&Held = BestCopy[Candidate];
    if (Held == nullptr || E.Total < Held->Total) Held = &E;
  }
  if (Best == 0) return;
  const std::string Machine = MachineKey(Run.Machine);
  for (const auto &[Candidate, Entry] : BestCopy) {
    const double H = Run.Kind == TBlockKind::Ranking ? std::log1p(Entry->IntervalPercent / 100) : 0;
    Candidates[Candidate].ByMachine[Machine].push_back({std::log(Entry->Total / Best), H, CopyLetter(Entry->Entry)});
  }
}

void Combine(const TCandidateRuns &Runs, TCandidateStanding &Row) {
  std::vector<double> MachineMeans;
  double SumH2 = 0, WithinSquares = 0;
  int AllRuns = 0, WithinFreedom = 0;
  std::map<char, int> CopyCounts;
  for (const auto &[Machine, Figures] : Runs.ByMachine) {
    double Sum = 0;
    for (const TRunFigure &F : Figures) {
      Sum += F.LogRatio;
      SumH2 += F.H * F.H;
      ++CopyCounts[F.Copy];
    }
    const double Mean = Sum / static_cast<double>(Figures.size());
    for (const TRunFigure &F : Figures) WithinSquares += (F.LogRatio - Mean) * (F.LogRatio - Mean);
    WithinFreedom += static_cast<int>(Figures.size()) - 1;
    AllRuns += static_cast<int>(Figures.size());
    MachineMeans.push_back(Mean);
  }
  Row.Machines = static_cast<int>(MachineMeans.size());
  Row.Runs = AllRuns;
  Row.Measured = AllRuns > 0;
  if (!Row.Measured) return;
  double Mean = 0;
  for (const double M : MachineMeans) Mean += M;
  Mean /= static_cast<double>(MachineMeans.size());
  double Between = 0;
  if (MachineMeans.size() > 1) {
    for (const double M : MachineMeans) Between += (M - Mean) * (M - Mean);
    Between /= static_cast<double>(MachineMeans.size() - 1);
  }
  const double Within = WithinFreedom > 0 ? WithinSquares / WithinFreedom : 0;
  const double H = std::sqrt(SumH2 / AllRuns + Z95 * Z95 * (Between + Within));
  Row.Ratio = std::exp(Mean);
  Row.IntervalPercent = std::expm1(H) * 100;
  int Most = 0;
  for (const auto &[Copy, Count] : CopyCounts)
    if (Count > Most) Most = Count, Row.BestCopy = Copy;
}

// Places among Rows[From, To), already in order.
void Place(std::vector<TCandidateStanding> &Rows, size_t From, size_t To, int Before) {
  for (size_t A = From; A < To; ++A) {
    int Below = 0, NotAbove = 0;
    for (size_t B = From; B < To; ++B) {
      if (Rows[B].High < Rows[A].Low) ++Below;
      if (Rows[B].Low <= Rows[A].High) ++NotAbove;
    }
    Rows[A].PlaceFirst = Before + 1 + Below;
    Rows[A].PlaceLast = Before + NotAbove;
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
  for (const TStandingsBlock *B : Blocks) {
    if (B->Kind == Kind) {
      AddRun(*B, Candidates);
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
  // then by name.
  const auto Group = [](const TCandidateStanding &R) { return !R.Measured ? 2 : R.Marked ? 1 : 0; };
  std::sort(Result.Rows.begin(), Result.Rows.end(), [&](const TCandidateStanding &A, const TCandidateStanding &B) {
    if (Group(A) != Group(B)) return Group(A) < Group(B);
    if (A.Ratio != B.Ratio) return A.Ratio < B.Ratio;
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
  Place(Result.Rows, 0, Unmarked, 0);
  Place(Result.Rows, Unmarked, Measured, static_cast<int>(Unmarked));
  return Result;
}

}  // namespace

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
  return Result;
}
