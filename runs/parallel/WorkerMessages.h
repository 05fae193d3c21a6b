#pragma once
// The messages between a run and its validation workers. Each message is a
// 32-bit length, then its bytes: a 32-bit tag and the fields, 32-bit
// numbers little-endian as the machine keeps them, texts as a length and
// their bytes.
//
//   run -> worker   Setup   a loaded candidate's symbol and code; a run sends none
//                           (a loaded candidate runs only in runs/sandbox/)
//   worker -> run   Ready   how many entries its list holds
//   run -> worker   Job     what to run (TWorkKind), the list entry, the generator's state
//   worker -> run   Done    the entry, its outcome, the generator's state after it, a text
//
// A worker that sends anything else is broken, like one that ended.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "candidates/loaded/ObjectFileCandidate.h"

enum class TWorkKind : std::uint32_t { Validation = 1, DeepValidation = 2 };

// Passed / Failed: the fifteen sub-tests' verdict (a deep validation's line
// is its text); Error: the run's error, its message the text.
enum class TWorkOutcome : std::uint32_t { Passed = 1, Failed = 2, Error = 3 };

struct TJobMessage {
  TWorkKind Kind = TWorkKind::Validation;
  std::int32_t Entry = 0;
  std::uint32_t Start = 0;
};

struct TDoneMessage {
  std::int32_t Entry = 0;
  TWorkOutcome Outcome = TWorkOutcome::Failed;
  std::uint32_t End = 0;
  std::string Text;
};

std::vector<unsigned char> SetupMessage(const TCandidateCode &Code);
std::vector<unsigned char> ReadyMessage(std::uint32_t EntryCount);
std::vector<unsigned char> JobMessage(const TJobMessage &Job);
std::vector<unsigned char> DoneMessage(const TDoneMessage &Done);

// Takes the first whole message off the front of Buffer: its bytes after the
// length. Nothing while the message is incomplete; throws
// std::runtime_error when the length cannot be one of ours.
std::optional<std::vector<unsigned char>> TakeMessage(std::vector<unsigned char> &Buffer);

// The fields of one message; std::nullopt when it is not of that kind or
// its bytes do not fit it.
// The longest message's length: a loaded candidate's code with its name.
std::uint32_t MaxMessageBytes();

std::optional<TCandidateCode> ParseSetup(const std::vector<unsigned char> &Message);
std::optional<std::uint32_t> ParseReady(const std::vector<unsigned char> &Message);
std::optional<TJobMessage> ParseJob(const std::vector<unsigned char> &Message);
std::optional<TDoneMessage> ParseDone(const std::vector<unsigned char> &Message);
