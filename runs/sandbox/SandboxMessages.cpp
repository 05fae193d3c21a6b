/*
 * Turns the structs exchanged by the program and a candidate worker into bytes and back, with one
 * writing and one parsing function for each kind of message. A writing function puts a tag and the
 * fields through TWriter, which adds the length in front; the matching parser takes the message
 * without that length through TReader. Both must handle the same fields in the same order, since
 * nothing in the bytes names a field. TReader remembers a failure, so a parser reads straight on
 * and decides at the end with Whole. The writers check no ranges: a bad value shows when the other
 * side refuses the message.
 */
#include "runs/sandbox/SandboxMessages.h"

#include <cstring>
#include <exception>

#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/deep/DeepCase.h"
#include "candidates/loaded/LoadedCandidate.h"

namespace {

// A reader accepts only the tag it is given, so a reply of one kind is not taken for another even
// where the fields would fit. The values must stay distinct.
constexpr std::uint32_t SetupTag = 0x58425331;
constexpr std::uint32_t ReadyTag = 0x58425352;
constexpr std::uint32_t RequestTag = 0x58425351;
constexpr std::uint32_t ValidatedTag = 0x58425356;
constexpr std::uint32_t DeepTag = 0x58425344;
constexpr std::uint32_t BenchmarkedTag = 0x58425342;
constexpr std::uint32_t SampledTag = 0x58425353;
constexpr std::uint32_t OutcomeTag = 0x5842534F;

// Collects one message in Body, whose first four bytes are kept for the length, known only once
// the fields are in. A Ready message comes to 24 bytes: 4 of length, 4 of tag and 16 of fields,
// and its length says 20.
class TWriter {
 public:
  explicit TWriter(std::uint32_t Tag) : Body(4) { Number(Tag); }
  void Number(std::uint32_t Value) {
    unsigned char Bytes[4];
    std::memcpy(Bytes, &Value, 4);
    Body.insert(Body.end(), Bytes, Bytes + 4);
  }
  void Signed(std::int32_t Value) { Number(static_cast<std::uint32_t>(Value)); }
  // Low half first, as TReader::Wide expects: 5000000000 goes out as 705032704 and then 1. A
  // negative number keeps its bit pattern through the unsigned cast.
  void Wide(std::int64_t Value) {
    const auto Bits = static_cast<std::uint64_t>(Value);
    Number(static_cast<std::uint32_t>(Bits));
    Number(static_cast<std::uint32_t>(Bits >> 32));
  }
  void Real(double Value) {
    std::int64_t Bits = 0;
    std::memcpy(&Bits, &Value, 8);
    Wide(Bits);
  }
  void Text(const void *Bytes, std::size_t Count) {
    Number(static_cast<std::uint32_t>(Count));
    const unsigned char *From = static_cast<const unsigned char *>(Bytes);
    Body.insert(Body.end(), From, From + Count);
  }
  void Text(const std::string &Value) { Text(Value.data(), Value.size()); }
  // The length counts the tag and the fields but not its own four bytes. The result cannot go to a
  // Parse function as it is: those four bytes must be taken off first, as the worker's ReadMessage
  // does.
  std::vector<unsigned char> Message() {
    const std::uint32_t Length = static_cast<std::uint32_t>(Body.size() - 4);
    std::memcpy(Body.data(), &Length, 4);
    return Body;
  }

 private:
  std::vector<unsigned char> Body;
};

// Reads fields in order; any field out of its bounds spoils the whole.
class TReader {
 public:
  // Keeps a reference to Message, which must outlive the reader. Good has to be true before the
  // tag is read, because Number refuses at once on a spoiled reader.
  TReader(const std::vector<unsigned char> &Message, std::uint32_t Tag) : Good(true), Bytes(Message) {
    std::uint32_t Found = 0;
    Good = Number(Found) && Found == Tag;
  }
  // Next does not pass the end, so the unsigned subtraction cannot wrap. A value above Most is
  // still stored, with Good turned false; with fewer than four bytes left, Value keeps what it
  // had.
  bool Number(std::uint32_t &Value, std::uint32_t Most = 0xFFFFFFFFu) {
    if (!Good || Bytes.size() - Next < 4) return Good = false;
    std::memcpy(&Value, Bytes.data() + Next, 4);
    Next += 4;
    return Good = Value <= Most;
  }
  bool Flag(bool &Value) {
    std::uint32_t Bit = 0;
    Number(Bit, 1);
    Value = Bit != 0;
    return Good;
  }
  // Good stands on the right side too, so a number in range cannot undo an earlier failure. On a
  // reader already spoiled, Value becomes 0.
  bool Signed(std::int32_t &Value, std::int32_t Least, std::int32_t Most) {
    std::uint32_t Bits = 0;
    Number(Bits);
    Value = static_cast<std::int32_t>(Bits);
    return Good = Good && Value >= Least && Value <= Most;
  }
  bool Wide(std::int64_t &Value) {
    std::uint32_t Low = 0, High = 0;
    Number(Low);
    Number(High);
    Value = static_cast<std::int64_t>((static_cast<std::uint64_t>(High) << 32) | Low);
    return Good;
  }
  bool Real(double &Value) {
    std::int64_t Bits = 0;
    Wide(Bits);
    std::memcpy(&Value, &Bits, 8);
    return Good = Good && Value == Value;  // no NaN
  }
  // The count is held against Most and against the bytes left before anything is copied: a claimed
  // 500 with 20 bytes left fails without reading past the end.
  bool Text(std::string &Value, std::uint32_t Most) {
    std::uint32_t Count = 0;
    if (!Number(Count, Most) || Bytes.size() - Next < Count) return Good = false;
    Value.assign(reinterpret_cast<const char *>(Bytes.data() + Next), Count);
    Next += Count;
    return true;
  }
  // A field that goes into a line: printable ASCII only.
  bool Printable(std::string &Value) {
    if (!Text(Value, MaxFieldBytes)) return false;
    // A byte of 0x80 or more fails whether char is signed or not: it is either negative, so below
    // 0x20, or above 0x7E.
    for (const char C : Value)
      if (C < 0x20 || C > 0x7E) return Good = false;
    return true;
  }
  bool Whole() const { return Good && Next == Bytes.size(); }
  bool Good;

 private:
  const std::vector<unsigned char> &Bytes;
  std::size_t Next = 0;
};

void WriteBudget(TWriter &Writer, const TRemeasureState &Budget) {
  Writer.Wide(Budget.Started);
  Writer.Wide(Budget.Spent);
  Writer.Signed(Budget.FirstAttempts);
  Writer.Signed(Budget.DisturbedFirst);
}

// FirstAttempts must be read before DisturbedFirst, being its upper bound: with 5 first attempts,
// 6 disturbed ones are refused.
void ReadBudget(TReader &Reader, TRemeasureState &Budget) {
  Reader.Wide(Budget.Started);
  Reader.Wide(Budget.Spent);
  Reader.Signed(Budget.FirstAttempts, 0, 1 << 20);
  Reader.Signed(Budget.DisturbedFirst, 0, Budget.FirstAttempts);
  if (Budget.Spent < 0) Reader.Good = false;
}

}  // namespace

// Gives the length as claimed, with no limit applied, so the caller has to compare it with its own
// maximum. The whole message takes four bytes more than this.
std::optional<std::uint32_t> MessageLength(const std::vector<unsigned char> &Buffer) {
  if (Buffer.size() < 4) return std::nullopt;
  std::uint32_t Length = 0;
  std::memcpy(&Length, Buffer.data(), 4);
  return Length;
}

std::vector<unsigned char> SandboxSetupMessage(const TSandboxSetup &Setup) {
  TWriter Writer(SetupTag);
  Writer.Number(Setup.Copy);
  Writer.Signed(Setup.Cpu);
  Writer.Text(Setup.Code.Symbol);
  Writer.Text(Setup.Code.Bytes.data(), Setup.Code.Bytes.size());
  return Writer.Message();
}

std::optional<TSandboxSetup> ParseSandboxSetup(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, SetupTag);
  TSandboxSetup Setup;
  // Text fills a string, so the code passes through one and is copied only when the whole message
  // holds. Tag, numbers and symbol take at most 532 bytes beside it, within the 4096 that the
  // worker's ReadMessage allows above MaxCandidateObjectBytes.
  std::string Code;
  Reader.Number(Setup.Copy, 3);
  Reader.Signed(Setup.Cpu, -1, 4095);
  Reader.Printable(Setup.Code.Symbol);
  Reader.Text(Code, MaxCandidateObjectBytes);
  if (!Reader.Whole()) return std::nullopt;
  Setup.Code.Bytes.assign(Code.begin(), Code.end());
  return Setup;
}

std::vector<unsigned char> SandboxReadyMessage(const TSandboxReady &Ready) {
  TWriter Writer(ReadyTag);
  Writer.Number(Ready.Breaches);
  Writer.Number(Ready.SlowestCallNs);
  Writer.Number(Ready.FastestCallNs);
  Writer.Number(Ready.ShortCallNs);
  return Writer.Message();
}

std::optional<TSandboxReady> ParseSandboxReady(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, ReadyTag);
  TSandboxReady Ready;
  Reader.Number(Ready.Breaches, 0xFFFF);
  // The times need no bound here: ProbeSpeed caps each at 0xFFFFFFFF, so that value means "this
  // long or longer".
  Reader.Number(Ready.SlowestCallNs);
  Reader.Number(Ready.FastestCallNs);
  Reader.Number(Ready.ShortCallNs);
  if (!Reader.Whole()) return std::nullopt;
  return Ready;
}

// Every field is sent whatever the job, so the layout does not depend on Job.
std::vector<unsigned char> RequestMessage(const TSandboxRequest &Request) {
  TWriter Writer(RequestTag);
  Writer.Number(static_cast<std::uint32_t>(Request.Job));
  Writer.Number(Request.Start);
  Writer.Signed(Request.RandomPairs);
  Writer.Signed(Request.Count);
  Writer.Number(Request.Check);
  Writer.Number(Request.HaveBudget ? 1 : 0);
  WriteBudget(Writer, Request.Budget);
  Writer.Wide(Request.CalibrationBest);
  Writer.Signed(Request.Part);
  Writer.Signed(Request.Repeats);
  Writer.Signed(Request.Slices);
  Writer.Signed(Request.MaxRetakes);
  Writer.Signed(Request.WarmUp);
  Writer.Text(Request.Case);
  return Writer.Message();
}

std::optional<TSandboxRequest> ParseRequest(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, RequestTag);
  TSandboxRequest Request;
  std::uint32_t Job = 0;
  Reader.Number(Job, 5);
  Reader.Number(Request.Start);
  Reader.Signed(Request.RandomPairs, 0, 100000000);
  // Up to 2048 * 64 = 131072 cases may be asked for, but DeepBatch's callback returns false once
  // it holds MaxDeepBatch outcomes.
  Reader.Signed(Request.Count, 0, MaxDeepBatch * 64);
  Reader.Number(Request.Check);
  Reader.Flag(Request.HaveBudget);
  ReadBudget(Reader, Request.Budget);
  Reader.Wide(Request.CalibrationBest);
  // Only a rough range; the worker's methods compare Part with the limit of their own job.
  // Validate, DeepBatch and Sample test just the upper end, so they rely on the 0 here.
  Reader.Signed(Request.Part, 0, 400);
  Reader.Signed(Request.Repeats, 0, 3000);
  Reader.Signed(Request.Slices, 0, 300);
  Reader.Signed(Request.MaxRetakes, 0, 100);
  Reader.Signed(Request.WarmUp, 0, 1);
  Reader.Text(Request.Case, MaxExampleBytes);
  // The limit of 5 above still lets 0 through, which is no job, so the cast waits until it is
  // ruled out.
  if (!Reader.Whole() || Job == 0) return std::nullopt;
  Request.Job = static_cast<TSandboxJob>(Job);
  return Request;
}

std::vector<unsigned char> ValidatedMessage(const TSandboxValidated &Validated) {
  TWriter Writer(ValidatedTag);
  Writer.Number(Validated.Passed ? 1 : 0);
  Writer.Wide(static_cast<std::int64_t>(Validated.Calls));
  Writer.Wide(static_cast<std::int64_t>(Validated.Digest));
  Writer.Signed(Validated.Last);
  return Writer.Message();
}

std::optional<TSandboxValidated> ParseValidated(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, ValidatedTag);
  TSandboxValidated Validated;
  Reader.Flag(Validated.Passed);
  std::int64_t Calls = 0, Digest = 0;
  Reader.Wide(Calls);
  Reader.Wide(Digest);
  Reader.Signed(Validated.Last, -1, 1);
  // Calls travels as signed bits, so a negative one stands for a count of 2^63 or more and is
  // refused. Digest may have any bits, so its sign is not tested.
  if (!Reader.Whole() || Calls < 0) return std::nullopt;
  Validated.Calls = static_cast<std::uint64_t>(Calls);
  Validated.Digest = static_cast<std::uint64_t>(Digest);
  return Validated;
}

std::vector<unsigned char> BenchmarkedMessage(const TSandboxBenchmarked &Benchmarked) {
  TWriter Writer(BenchmarkedTag);
  Writer.Number(Benchmarked.Failed ? 1 : 0);
  Writer.Number(Benchmarked.Done);
  for (std::uint32_t I = 0; I < Benchmarked.Done && I < 1; ++I) {
    const TSandboxSubBenchmark &Sub = Benchmarked.Subs[I];
    Writer.Number(Sub.Attempts);
    Writer.Number(Sub.Disturbed ? 1 : 0);
    Writer.Number(Sub.FirstDisturbed ? 1 : 0);
    Writer.Real(Sub.CalibrationRatio);
    Writer.Number(static_cast<std::uint32_t>(Sub.RunCounts.size()));
    for (const std::int64_t Counts : Sub.RunCounts) Writer.Wide(Counts);
  }
  Writer.Wide(Benchmarked.CalibrationBest);
  Writer.Number(Benchmarked.HaveLastResults ? 1 : 0);
  Writer.Signed(Benchmarked.LastResults[0]);
  Writer.Signed(Benchmarked.LastResults[1]);
  Writer.Number(Benchmarked.Digest);
  WriteBudget(Writer, Benchmarked.Budget);
  return Writer.Message();
}

std::optional<TSandboxBenchmarked> ParseBenchmarked(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, BenchmarkedTag);
  TSandboxBenchmarked B;
  Reader.Flag(B.Failed);
  Reader.Number(B.Done, 1);
  // Number stores a Done above 1 even as it spoils the reader, so Good is tested before Subs,
  // which has one element, is indexed.
  for (std::uint32_t I = 0; Reader.Good && I < B.Done; ++I) {
    TSandboxSubBenchmark &Sub = B.Subs[I];
    std::uint32_t Runs = 0;
    Reader.Number(Sub.Attempts, 10);
    Reader.Flag(Sub.Disturbed);
    Reader.Flag(Sub.FirstDisturbed);
    Reader.Real(Sub.CalibrationRatio);
    Reader.Number(Runs, BenchmarkRuns);
    if (Runs != BenchmarkRuns || Sub.Attempts == 0) Reader.Good = false;
    Sub.RunCounts.resize(Runs);
    for (std::int64_t &Counts : Sub.RunCounts) {
      Reader.Wide(Counts);
      if (Counts <= 0) Reader.Good = false;
    }
  }
  Reader.Wide(B.CalibrationBest);
  Reader.Flag(B.HaveLastResults);
  Reader.Signed(B.LastResults[0], INT32_MIN, INT32_MAX);
  Reader.Signed(B.LastResults[1], INT32_MIN, INT32_MAX);
  Reader.Number(B.Digest, 0xFFFFFFFFu);
  ReadBudget(Reader, B.Budget);
  // A sub-benchmark that did not fail was timed.
  if (!Reader.Whole() || (!B.Failed && B.Done != 1) || B.CalibrationBest < 0) return std::nullopt;
  return B;
}

std::vector<unsigned char> SampledMessage(const TSandboxSampled &Sampled) {
  TWriter Writer(SampledTag);
  Writer.Number(static_cast<std::uint32_t>(Sampled.Failure));
  Writer.Signed(Sampled.Signal);
  Writer.Wide(Sampled.Counts);
  Writer.Number(Sampled.Samples);
  Writer.Number(Sampled.Preempted);
  Writer.Number(Sampled.Digest);
  return Writer.Message();
}

std::optional<TSandboxSampled> ParseSampled(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, SampledTag);
  TSandboxSampled S;
  std::uint32_t Failure = 0;
  Reader.Number(Failure, 4);
  Reader.Signed(S.Signal, 0, 64);
  Reader.Wide(S.Counts);
  Reader.Number(S.Samples, 1000);
  Reader.Number(S.Preempted, 1000);
  Reader.Number(S.Digest, 0xFFFFFFFFu);
  if (!Reader.Whole() || S.Preempted > S.Samples) return std::nullopt;
  S.Failure = static_cast<TSandboxFailure>(Failure);
  // A success needs a positive count and at least one sample. A failure may come with Counts 0,
  // which is what the worker sends when an exception ends TimeRankSample.
  if (S.Failure == TSandboxFailure::None && (S.Counts <= 0 || S.Samples == 0)) return std::nullopt;
  return S;
}

namespace {

// Contract and Detail go out unchecked, but ReadOutcome takes only printable ASCII of up to 512
// bytes: one tab in either makes the reader refuse the whole batch.
void WriteOutcome(TWriter &Writer, const TDeepOutcome &Outcome) {
  Writer.Number(static_cast<std::uint32_t>(Outcome.End));
  Writer.Signed(Outcome.Result);
  Writer.Signed(Outcome.Signal);
  Writer.Wide(Outcome.FaultAt);
  Writer.Number(Outcome.Write ? 1 : 0);
  Writer.Text(Outcome.Contract);
  Writer.Text(Outcome.Detail);
}

bool ReadOutcome(TReader &Reader, TDeepOutcome &Outcome) {
  std::uint32_t End = 0;
  // An end numbered above Breach is refused, so an enumerator added after it needs this bound
  // moved.
  Reader.Number(End, static_cast<std::uint32_t>(TDeepEnd::Breach));
  Reader.Signed(Outcome.Result, INT32_MIN, INT32_MAX);
  Reader.Signed(Outcome.Signal, 0, 64);
  Reader.Wide(Outcome.FaultAt);
  Reader.Flag(Outcome.Write);
  Reader.Printable(Outcome.Contract);
  Reader.Printable(Outcome.Detail);
  Outcome.End = static_cast<TDeepEnd>(End);
  return Reader.Good;
}

}  // namespace

std::vector<unsigned char> DeepOutcomeMessage(const TDeepOutcome &Outcome) {
  TWriter Writer(OutcomeTag);
  WriteOutcome(Writer, Outcome);
  return Writer.Message();
}

std::optional<TDeepOutcome> ParseDeepOutcome(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, OutcomeTag);
  TDeepOutcome Outcome;
  ReadOutcome(Reader, Outcome);
  if (!Reader.Whole()) return std::nullopt;
  return Outcome;
}

std::vector<unsigned char> DeepBatchMessage(const std::vector<TDeepOutcome> &Outcomes) {
  TWriter Writer(DeepTag);
  Writer.Number(static_cast<std::uint32_t>(Outcomes.size()));
  for (const TDeepOutcome &Outcome : Outcomes) WriteOutcome(Writer, Outcome);
  return Writer.Message();
}

std::optional<std::vector<TDeepOutcome>> ParseDeepBatch(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, DeepTag);
  std::uint32_t Count = 0;
  Reader.Number(Count, MaxDeepBatch);
  // Sized from Count only once it has passed its limit; an empty batch is valid. An outcome takes
  // 32 to 1056 bytes, so 2048 of them stay under 2.2 million, within MaxWorkerMessageBytes.
  std::vector<TDeepOutcome> Outcomes(Reader.Good ? Count : 0);
  for (TDeepOutcome &Outcome : Outcomes)
    if (!ReadOutcome(Reader, Outcome)) break;
  // Also covers the break above, which leaves the reader spoiled, and a Count lower than the
  // outcomes sent, which leaves bytes over.
  if (!Reader.Whole()) return std::nullopt;
  return Outcomes;
}
