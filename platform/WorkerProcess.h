#pragma once
// A program of our own started as a worker process, talked to over one
// stream socket: ours is Channel(), the worker's is its file descriptor
// WorkerChannelDescriptor. Its standard input and output are /dev/null (a
// worker writes nothing there), its standard error is ours.
//
//   TWorkerProcess Worker("/proc/self/exe", {"--validation-worker=123"});
//   Worker.Send(Bytes.data(), Bytes.size());
//   ... poll(Worker.Channel()), read ...
//   const std::string How = Worker.Reap();   // after end of file: "exit status 3"
//
// The program is started with posix_spawn, never by forking this process,
// so a worker shares none of our threads or window library state. The
// destructor kills a worker still running (SIGKILL) and reaps it.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

constexpr int WorkerChannelDescriptor = 3;

// Writes all bytes to a stream socket, blocking or not (a full one is waited
// for); false when the other end is gone (no SIGPIPE is raised).
bool SendAll(int Socket, const void *Bytes, std::size_t Count);

class TWorkerProcess {
 public:
  // Raises EOSError when the socket or the process cannot be made.
  TWorkerProcess(const std::string &Program, const std::vector<std::string> &Arguments);
  ~TWorkerProcess();
  TWorkerProcess(const TWorkerProcess &) = delete;
  TWorkerProcess &operator=(const TWorkerProcess &) = delete;

  int Channel() const { return Socket; }
  pid_t Pid() const { return Process; }

  // Writes all bytes; false when the worker is gone (no SIGPIPE is raised).
  bool Send(const void *Bytes, std::size_t Count);

  // Reads what is there without waiting: appends to Buffer and returns the
  // number of bytes read, 0 at end of file (the worker closed its end or
  // ended), -1 when nothing is there yet.
  long Receive(std::vector<unsigned char> &Buffer);

  // Ends the worker at once.
  void Kill();

  // Whether it sleeps now (kernel state S or D in /proc/PID/stat): not
  // running, and not waiting for a processor either (that is R).
  bool Asleep() const;

  // Waits for the worker's end and says how it ended: "exit status 3",
  // "killed by signal 9 (Killed)".
  std::string Reap();

 private:
  int Socket = -1;
  pid_t Process = -1;
  bool Reaped = false;
};

// Waits until one of the channels can be read or Milliseconds pass; the
// indexes of those that can be read (end of file included).
std::vector<int> WaitForChannels(const std::vector<int> &Channels, int Milliseconds);
