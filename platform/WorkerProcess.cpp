/*
 * Starts a program with one end of a socket pair as its channel, exchanges bytes with it and
 * tracks its end. The constructor prepares descriptors and signals, spawns, then makes our end
 * non-blocking; sending waits when the socket is full, while receiving takes only what is there.
 * Process and Reaped together decide whether a signal may still be sent or an exit status
 * collected.
 */
#include "platform/WorkerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/errors/OSError.h"

extern char **environ;

namespace {

// Closes the descriptor unless it is -1.
void CloseIfOpen(int &Descriptor) {
  if (Descriptor >= 0) close(Descriptor);
  Descriptor = -1;
}

}  // namespace

TWorkerProcess::TWorkerProcess(const std::string &Program, const std::vector<std::string> &Arguments) {
  int Pair[2];
  // Both ends are close-on-exec. The copy that dup2 makes in the worker is not, so the worker
  // keeps that copy alone.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0) RaiseLastOSError();
  Socket = Pair[0];
  int Theirs = Pair[1];
  // dup2 onto the same number would keep close-on-exec set.
  if (Theirs == WorkerChannelDescriptor) {
    // Asks for the lowest free number from 4 up, so the copy cannot land on 3 again.
    const int Moved = fcntl(Theirs, F_DUPFD_CLOEXEC, WorkerChannelDescriptor + 1);
    const int Error = errno;
    close(Theirs);
    if (Moved < 0) {
      CloseIfOpen(Socket);
      RaiseOSError(Error);
    }
    Theirs = Moved;
  }
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // The copy comes before the opens on 0 and 1, which would replace Theirs if it had one of those
  // numbers.
  posix_spawn_file_actions_adddup2(&Actions, Theirs, WorkerChannelDescriptor);
  posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The worker starts with no signal blocked and every signal at its
  // default action, whatever the thread that starts it had set.
  posix_spawnattr_t Attributes;
  posix_spawnattr_init(&Attributes);
  sigset_t None, All;
  sigemptyset(&None);
  sigfillset(&All);
  posix_spawnattr_setsigmask(&Attributes, &None);
  posix_spawnattr_setsigdefault(&Attributes, &All);
  posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // The pointers borrow the text of Program and Arguments, which outlive the spawn; the null
  // pointer ends the list.
  std::vector<char *> Argv;
  Argv.push_back(const_cast<char *>(Program.c_str()));
  for (const std::string &Argument : Arguments) Argv.push_back(const_cast<char *>(Argument.c_str()));
  Argv.push_back(nullptr);
  // posix_spawn returns its error code, so errno is not consulted.
  const int Error = posix_spawn(&Process, Program.c_str(), &Actions, &Attributes, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  posix_spawnattr_destroy(&Attributes);
  // Our copy of the worker's end has to go: while it stayed open, Receive would see no end of file
  // after the worker ended.
  close(Theirs);
  // The destructor does not run for a constructor that throws, so the socket is closed here.
  if (Error != 0) {
    Process = -1;
    CloseIfOpen(Socket);
    RaiseOSError(Error);
  }
  // The flag belongs to our end alone; the worker's end stays blocking.
  fcntl(Socket, F_SETFL, fcntl(Socket, F_GETFL) | O_NONBLOCK);
}

TWorkerProcess::~TWorkerProcess() {
  if (!Reaped && Process > 0) {
    // Killed first, so that the wait in Reap does not last as long as the worker's own work.
    kill(Process, SIGKILL);
    Reap();
  }
  CloseIfOpen(Socket);
}

bool TWorkerProcess::Send(const void *Bytes, std::size_t Count) { return SendAll(Socket, Bytes, Count); }

bool SendAll(int Socket, const void *Bytes, std::size_t Count) {
  const char *Next = static_cast<const char *>(Bytes);
  while (Count > 0) {
    const ssize_t Sent = send(Socket, Next, Count, MSG_NOSIGNAL);
    if (Sent < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd Wait{Socket, POLLOUT, 0};
        // The result is not needed: after room, an error or one second, the next send tells how
        // things stand.
        poll(&Wait, 1, 1000);
        continue;
      }
      return false;
    }
    // send may take only part: 4 of 10 bytes leave 6 for the next round.
    Next += Sent;
    Count -= static_cast<std::size_t>(Sent);
  }
  return true;
}

long TWorkerProcess::Receive(std::vector<unsigned char> &Buffer) {
  unsigned char Chunk[4096];
  long Total = 0;
  for (;;) {
    const ssize_t Read = recv(Socket, Chunk, sizeof Chunk, 0);
    if (Read > 0) {
      Buffer.insert(Buffer.end(), Chunk, Chunk + Read);
      Total += Read;
      continue;
    }
    // Bytes read before the end are reported first. If the worker sends 5000 bytes and closes,
    // this call returns 5000 and the next one 0.
    if (Read == 0) return Total > 0 ? Total : 0;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Total > 0 ? Total : -1;
    // A reset connection is an end like any other.
    return Total > 0 ? Total : 0;
  }
}

void TWorkerProcess::Kill() {
  // After reaping, the system may give the number to another process, which must not be hit.
  if (!Reaped && Process > 0) kill(Process, SIGKILL);
}

bool TWorkerProcess::Asleep() const {
  char Path[64];
  std::snprintf(Path, sizeof Path, "/proc/%d/stat", static_cast<int>(Process));
  const int File = open(Path, O_RDONLY | O_CLOEXEC);
  if (File < 0) return false;
  char Text[512];
  const ssize_t Read = read(File, Text, sizeof Text - 1);
  close(File);
  if (Read <= 0) return false;
  Text[Read] = 0;
  // "pid (name) state ...": the name may hold anything, so from its last ')'.
  const char *Close = std::strrchr(Text, ')');
  return Close != nullptr && Close[1] == ' ' && (Close[2] == 'S' || Close[2] == 'D');
}

std::string TWorkerProcess::Reap() {
  // A second call returns at once, without the details the first one gave.
  if (Reaped || Process <= 0) return "ended";
  int Status = 0;
  pid_t Done;
  do Done = waitpid(Process, &Status, 0);
  while (Done < 0 && errno == EINTR);
  // Set even when waitpid failed, so the process is neither signalled nor waited for again.
  Reaped = true;
  if (Done < 0) return "ended";
  if (WIFEXITED(Status)) return "exit status " + std::to_string(WEXITSTATUS(Status));
  if (WIFSIGNALED(Status)) {
    const int Signal = WTERMSIG(Status);
    return "killed by signal " + std::to_string(Signal) + " (" + strsignal(Signal) + ")";
  }
  return "ended";
}

std::vector<int> WaitForChannels(const std::vector<int> &Channels, int Milliseconds) {
  std::vector<pollfd> Polled;
  for (int Channel : Channels) Polled.push_back({Channel, POLLIN, 0});
  std::vector<int> Ready;
  int Count;
  do Count = poll(Polled.data(), Polled.size(), Milliseconds);
  while (Count < 0 && errno == EINTR);
  if (Count < 0) RaiseLastOSError();
  // poll also reports hang-ups and errors, unasked, in revents, so a channel whose worker has
  // ended counts as ready. The results are positions in Channels, not descriptors; a timeout gives
  // an empty list.
  for (size_t I = 0; I < Polled.size(); ++I)
    if (Polled[I].revents != 0) Ready.push_back(static_cast<int>(I));
  return Ready;
}
