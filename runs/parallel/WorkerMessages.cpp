/*
 * Builds and parses the messages of the worker channel. A writer gathers the tag and fields and
 * puts the length in front last; a reader checks the tag, then takes the fields in the same order.
 * The builders' bytes include the length, while the parsers expect it already removed, as
 * TakeMessage does. The order of calls in a builder and its parser is the format, so the two must
 * change together.
 */
#include "runs/parallel/WorkerMessages.h"

#include <cstring>
#include <stdexcept>

#include "candidates/loaded/LoadedCandidate.h"

namespace {

constexpr std::uint32_t SetupTag = 0x53435331;  // "1SCS"
// The four tags differ only in their lowest byte, so a new one needs a value of its own there.
constexpr std::uint32_t ReadyTag = 0x53435352;
constexpr std::uint32_t JobTag = 0x5343534A;
constexpr std::uint32_t DoneTag = 0x53435344;

class TWriter {
 public:
  explicit TWriter(std::uint32_t Tag) { Number(Tag); }
  void Number(std::uint32_t Value) {
    unsigned char Bytes[4];
    std::memcpy(Bytes, &Value, 4);
    Body.insert(Body.end(), Bytes, Bytes + 4);
  }
  // The count goes first and no terminator follows, so zero bytes inside a text survive: 3 bytes
  // of text take 7.
  void Text(const void *Bytes, std::size_t Count) {
    Number(static_cast<std::uint32_t>(Count));
    const unsigned char *From = static_cast<const unsigned char *>(Bytes);
    Body.insert(Body.end(), From, From + Count);
  }
  // The length leaves out its own four bytes: a Ready message has a body of 8 and is 12 bytes
  // long.
  std::vector<unsigned char> Message() const {
    std::vector<unsigned char> Whole(4);
    const std::uint32_t Length = static_cast<std::uint32_t>(Body.size());
    std::memcpy(Whole.data(), &Length, 4);
    Whole.insert(Whole.end(), Body.begin(), Body.end());
    return Whole;
  }

 private:
  std::vector<unsigned char> Body;
};

// Holds a reference to the message, which must outlive the reader. Once a read fails, Good stays
// false, and Whole with it.
class TReader {
 public:
  TReader(const std::vector<unsigned char> &Message, std::uint32_t Tag) : Bytes(Message) {
    std::uint32_t Found = 0;
    Good = Number(Found) && Found == Tag;
  }
  bool Number(std::uint32_t &Value) {
    // Next never passes the size, so this unsigned subtraction cannot wrap: with 10 bytes and Next
    // at 8, 2 is less than 4 and the read fails.
    if (Bytes.size() - Next < 4) return Good = false;
    std::memcpy(&Value, Bytes.data() + Next, 4);
    Next += 4;
    return true;
  }
  bool Text(std::vector<unsigned char> &Value) {
    std::uint32_t Count = 0;
    // Number has already moved Next past the count, so Count is compared with the bytes left after
    // it, before anything is copied.
    if (!Number(Count) || Bytes.size() - Next < Count) return Good = false;
    Value.assign(Bytes.begin() + Next, Bytes.begin() + Next + Count);
    Next += Count;
    return true;
  }
  // Every byte read, none left over.
  bool Whole() const { return Good && Next == Bytes.size(); }
  bool Good;

 private:
  const std::vector<unsigned char> &Bytes;
  std::size_t Next = 0;
};

}  // namespace

// The 4096 bytes on top of the code's limit hold the tag, the two text counts and the symbol.
std::uint32_t MaxMessageBytes() { return MaxCandidateObjectBytes + 4096; }

std::vector<unsigned char> SetupMessage(const TCandidateCode &Code) {
  TWriter Writer(SetupTag);
  Writer.Text(Code.Symbol.data(), Code.Symbol.size());
  Writer.Text(Code.Bytes.data(), Code.Bytes.size());
  return Writer.Message();
}

std::vector<unsigned char> ReadyMessage(std::uint32_t EntryCount) {
  TWriter Writer(ReadyTag);
  Writer.Number(EntryCount);
  return Writer.Message();
}

std::vector<unsigned char> JobMessage(const TJobMessage &Job) {
  TWriter Writer(JobTag);
  Writer.Number(static_cast<std::uint32_t>(Job.Kind));
  // A negative entry travels as its 32-bit pattern, and ParseJob casts it back.
  Writer.Number(static_cast<std::uint32_t>(Job.Entry));
  Writer.Number(Job.Start);
  return Writer.Message();
}

std::vector<unsigned char> DoneMessage(const TDoneMessage &Done) {
  TWriter Writer(DoneTag);
  Writer.Number(static_cast<std::uint32_t>(Done.Entry));
  Writer.Number(static_cast<std::uint32_t>(Done.Outcome));
  Writer.Number(Done.End);
  Writer.Text(Done.Text.data(), Done.Text.size());
  return Writer.Message();
}

std::optional<std::vector<unsigned char>> TakeMessage(std::vector<unsigned char> &Buffer) {
  if (Buffer.size() < 4) return std::nullopt;
  std::uint32_t Length = 0;
  std::memcpy(&Length, Buffer.data(), 4);
  if (Length < 4 || Length > MaxMessageBytes()) throw std::runtime_error("a message of an unknown form");
  // An incomplete message stays in Buffer for a later call. With a length of 8 and 15 bytes held,
  // the first 12 are taken and 3 remain.
  if (Buffer.size() - 4 < Length) return std::nullopt;
  std::vector<unsigned char> Message(Buffer.begin() + 4, Buffer.begin() + 4 + Length);
  Buffer.erase(Buffer.begin(), Buffer.begin() + 4 + Length);
  return Message;
}

std::optional<TCandidateCode> ParseSetup(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, SetupTag);
  std::vector<unsigned char> Symbol;
  TCandidateCode Code;
  if (!Reader.Good || !Reader.Text(Symbol) || !Reader.Text(Code.Bytes) || !Reader.Whole()) return std::nullopt;
  Code.Symbol.assign(Symbol.begin(), Symbol.end());
  return Code;
}

std::optional<std::uint32_t> ParseReady(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, ReadyTag);
  std::uint32_t Count = 0;
  if (!Reader.Good || !Reader.Number(Count) || !Reader.Whole()) return std::nullopt;
  return Count;
}

std::optional<TJobMessage> ParseJob(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, JobTag);
  std::uint32_t Kind = 0, Entry = 0;
  TJobMessage Job;
  if (!Reader.Good || !Reader.Number(Kind) || !Reader.Number(Entry) || !Reader.Number(Job.Start) || !Reader.Whole())
    return std::nullopt;
  // Tested as a plain number before the cast, so a parsed job never holds a kind outside the enum;
  // a new kind must be added here.
  if (Kind != static_cast<std::uint32_t>(TWorkKind::Validation) &&
      Kind != static_cast<std::uint32_t>(TWorkKind::DeepValidation))
    return std::nullopt;
  Job.Kind = static_cast<TWorkKind>(Kind);
  Job.Entry = static_cast<std::int32_t>(Entry);
  return Job;
}

std::optional<TDoneMessage> ParseDone(const std::vector<unsigned char> &Message) {
  TReader Reader(Message, DoneTag);
  std::uint32_t Entry = 0, Outcome = 0;
  std::vector<unsigned char> Text;
  TDoneMessage Done;
  if (!Reader.Good || !Reader.Number(Entry) || !Reader.Number(Outcome) || !Reader.Number(Done.End) ||
      !Reader.Text(Text) || !Reader.Whole())
    return std::nullopt;
  // These are the first and last values of TWorkOutcome; a new outcome must widen the range, or
  // its replies are refused.
  if (Outcome < 1 || Outcome > 3) return std::nullopt;
  Done.Entry = static_cast<std::int32_t>(Entry);
  Done.Outcome = static_cast<TWorkOutcome>(Outcome);
  Done.Text.assign(Text.begin(), Text.end());
  return Done;
}
