/*
 * Runs a write once undisturbed to list its file-system calls, then repeats it in a new folder for
 * each step and each way of interrupting that fits. runTraced forks the writer, stops it at system
 * calls and kills it or alters its registers where the plan says. interruptEveryStep compares the
 * bytes left behind with the old and new content, and runPlain then repeats the write untraced on
 * the same folder. Steps are matched by their position in the list, so the writer has to make the
 * same calls in the same order on each run.
 */
#include "tests/crashsafe/StepInterrupter.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace crashsafe {
namespace {

namespace fs = std::filesystem;

enum class Way { KillBefore, KillAfter, Fail, CutShort, CutShortThenKill };

const char* wayName(Way way) {
  switch (way) {
    case Way::KillBefore:
      return "killed before";
    case Way::KillAfter:
      return "killed after";
    case Way::Fail:
      return "failed";
    case Way::CutShort:
      return "cut short";
    case Way::CutShortThenKill:
      return "cut short, then killed at the next step,";
  }
  return "?";
}

// CutShortThenKill counts as killing, but if the cut write is the last step no kill follows.
// Callers therefore also look at Outcome::killed.
bool kills(Way way) { return way != Way::Fail && way != Way::CutShort; }

struct Plan {
  // Steps count from 0, so -1 matches none and a default Plan gives the undisturbed run.
  int step = -1;  // no interruption
  Way way = Way::KillBefore;
};

struct Outcome {
  std::vector<std::string> steps;
  // Parallel to `steps`: whether that call is a byte write long enough to halve.
  std::vector<bool> cuttable;
  bool killed = false;  // by the plan
  bool exited = false;
  int exitCode = 0;
  int signal = 0;
  std::string error;  // the trial itself could not run
};

#if defined(__x86_64__)

// A file-system call: where its first path is (argument 0, 1, 2, or -1 for an fd call), where
// its second is (rename, link), whether a count of bytes to cut is in argument 2, and the error a
// failing disk or folder gives it.
struct Call {
  long number;
  const char* name;
  int path;
  int secondPath;
  bool cuttable;
  int error;
};

// Marks a call whose argument 0 is a descriptor, which is then checked and described in place of a
// path.
constexpr int kFd = -1;
constexpr int kNone = -2;

// A call not listed here runs untouched and is not a step. The vector writes are not cuttable
// because their argument 2 counts buffers, not bytes. The "at" calls mostly have their path one
// place later, after a folder descriptor.
const Call kCalls[] = {
    {SYS_open, "open", 0, kNone, false, EACCES},
    {SYS_openat, "openat", 1, kNone, false, EACCES},
    {SYS_creat, "creat", 0, kNone, false, EACCES},
    {SYS_write, "write", kFd, kNone, true, ENOSPC},
    {SYS_pwrite64, "pwrite64", kFd, kNone, true, ENOSPC},
    {SYS_writev, "writev", kFd, kNone, false, ENOSPC},
    {SYS_pwritev, "pwritev", kFd, kNone, false, ENOSPC},
    {SYS_pwritev2, "pwritev2", kFd, kNone, false, ENOSPC},
    {SYS_fallocate, "fallocate", kFd, kNone, false, ENOSPC},
    {SYS_ftruncate, "ftruncate", kFd, kNone, false, EIO},
    {SYS_truncate, "truncate", 0, kNone, false, EIO},
    {SYS_fsync, "fsync", kFd, kNone, false, EIO},
    {SYS_fdatasync, "fdatasync", kFd, kNone, false, EIO},
    {SYS_sync_file_range, "sync_file_range", kFd, kNone, false, EIO},
    {SYS_syncfs, "syncfs", kFd, kNone, false, EIO},
    {SYS_close, "close", kFd, kNone, false, EIO},
    {SYS_rename, "rename", 0, 1, false, EIO},
    {SYS_renameat, "renameat", 1, 3, false, EIO},
    {SYS_renameat2, "renameat2", 1, 3, false, EIO},
    {SYS_link, "link", 0, 1, false, EIO},
    {SYS_linkat, "linkat", 1, 3, false, EIO},
    {SYS_symlink, "symlink", 0, 1, false, EIO},
    {SYS_symlinkat, "symlinkat", 0, 2, false, EIO},
    {SYS_unlink, "unlink", 0, kNone, false, EIO},
    {SYS_unlinkat, "unlinkat", 1, kNone, false, EIO},
    {SYS_mkdir, "mkdir", 0, kNone, false, EACCES},
    {SYS_mkdirat, "mkdirat", 1, kNone, false, EACCES},
};

const Call* findCall(long number) {
  for (const Call& c : kCalls)
    if (c.number == number) return &c;
  return nullptr;
}

// The x86-64 system call convention passes the fourth argument in r10, not in rcx as for ordinary
// functions, because the syscall instruction overwrites rcx.
unsigned long long argument(const user_regs_struct& r, int i) {
  switch (i) {
    case 0:
      return r.rdi;
    case 1:
      return r.rsi;
    case 2:
      return r.rdx;
    case 3:
      return r.r10;
  }
  return 0;
}

// Copies a path out of the stopped child's memory. The last byte of the zeroed buffer is held back
// so the text stays terminated, and only the file name is kept for the report. A failed read gives
// "?", which affects the wording and not the trial.
std::string childString(pid_t pid, unsigned long long address) {
  char buffer[512] = {};
  iovec local{buffer, sizeof buffer - 1};
  iovec remote{reinterpret_cast<void*>(address), sizeof buffer - 1};
  if (process_vm_readv(pid, &local, 1, &remote, 1, 0) <= 0) return "?";
  return fs::path(buffer).filename().string();
}

// Whether the child's descriptor is a file or a folder: the sanitizers' runtime writes into pipes
// of its own to probe memory, and those are no step of the write.
bool onFileSystem(pid_t pid, unsigned long long fd) {
  std::error_code ec;
  fs::path link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  fs::path target = fs::read_symlink(link, ec);
  // A pipe's link reads like "pipe:[1234]", which is not an absolute path. A descriptor that is
  // not open has no link and sets `ec`, so it is no step either.
  return !ec && target.is_absolute();
}

std::string describe(pid_t pid, const Call& call, const user_regs_struct& r) {
  std::string text = std::string(call.name) + "(";
  if (call.path == kFd) {
    text += "fd " + std::to_string(static_cast<long long>(r.rdi));
    if (call.cuttable) text += ", " + std::to_string(r.rdx) + " bytes";
  } else {
    text += childString(pid, argument(r, call.path));
    if (call.secondPath != kNone) text += " -> " + childString(pid, argument(r, call.secondPath));
  }
  return text + ")";
}

void finish(pid_t pid, Outcome& out) {
  int status = 0;
  while (waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    // Passing no signal drops the one that stopped the child, so it runs on until it ends.
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  }
  if (WIFEXITED(status)) {
    out.exited = true;
    out.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    out.signal = WTERMSIG(status);
  }
}

// Runs the write in a traced child and carries out at most one plan. The parent resumes the child
// from stop to stop; each system call stops it twice, at entry and at exit. Killing before,
// failing and cutting are done at entry, while killing after and setting the failed result wait
// for the exit.
Outcome runTraced(const AtomicWrite& w, const std::string& folder, Plan plan) {
  Outcome out;
  pid_t pid = fork();
  if (pid < 0) {
    out.error = std::string("fork: ") + std::strerror(errno);
    return out;
  }
  if (pid == 0) {
    // Done before tracing begins, so the calls made here do not count as steps.
    if (w.prepare) w.prepare(folder);
    // The writer itself exits with 0 or 1, which leaves 125 free to tell the parent that tracing
    // was refused.
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    // Holds the child until the parent has set its options; otherwise the first calls of the write
    // could go by unseen.
    raise(SIGSTOP);
    bool ok = w.write(folder);
    // _exit skips the exit handlers and stdio buffers inherited from the test process, which would
    // otherwise run or be flushed a second time.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    out.error = WIFEXITED(status) && WEXITSTATUS(status) == 125
                    ? "ptrace is not permitted here"
                    : "the writer did not stop for tracing";
    finish(pid, out);
    return out;
  }
  // TRACESYSGOOD adds 0x80 to the signal of a system call stop, which tells it from a real
  // SIGTRAP. EXITKILL ends the child if the test process dies.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);

  auto killNow = [&] {
    kill(pid, SIGKILL);
    out.killed = true;
    finish(pid, out);
  };
  // Entry and exit stops look alike, so this flag tells them apart by turn. It must flip for calls
  // that are no steps too, or entries would be taken for exits from then on.
  bool inCall = false;
  bool killAfterCall = false;
  bool killAtNextStep = false;
  int failWith = 0;
  int signal = 0;
  while (true) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0) {
      finish(pid, out);
      return out;
    }
    signal = 0;
    if (waitpid(pid, &status, 0) != pid) {
      out.error = "lost the writer";
      return out;
    }
    if (WIFEXITED(status)) {
      out.exited = true;
      out.exitCode = WEXITSTATUS(status);
      return out;
    }
    if (WIFSIGNALED(status)) {
      out.signal = WTERMSIG(status);
      return out;
    }
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);  // the child's own signal: hand it on
      continue;
    }
    user_regs_struct regs{};
    ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
    if (inCall) {
      inCall = false;
      if (failWith) {
        // The kernel returns an error as a negative number, which libc turns into -1 and errno:
        // EIO, 5, goes in as -5.
        regs.rax = static_cast<unsigned long long>(-static_cast<long long>(failWith));
        ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
        failWith = 0;
      }
      // The call has taken effect by now, but the writer does not live to see its result.
      if (killAfterCall) {
        killNow();
        return out;
      }
      continue;
    }
    inCall = true;
    const Call* call = findCall(static_cast<long>(regs.orig_rax));
    // Calls on standard input, output and error are the log, not the file.
    if (!call || (call->path == kFd &&
                  (static_cast<long long>(regs.rdi) <= 2 || !onFileSystem(pid, regs.rdi))))
      continue;
    // Taken before the push, so it is the zero-based index of this call.
    int step = static_cast<int>(out.steps.size());
    out.steps.push_back(describe(pid, *call, regs));
    // A one-byte write is left out, since half of it would be a write of nothing.
    out.cuttable.push_back(call->cuttable && regs.rdx > 1);
    // Set by the cut at an earlier step. This call is recorded but not carried out.
    if (killAtNextStep) {
      killNow();
      return out;
    }
    if (step != plan.step) continue;
    switch (plan.way) {
      case Way::KillBefore:
        killNow();
        return out;
      case Way::KillAfter:
        killAfterCall = true;
        break;
      case Way::Fail:
        // An invalid call number makes the kernel skip it; its result is set on the way out.
        regs.orig_rax = static_cast<unsigned long long>(-1);
        ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
        failWith = call->error;
        break;
      case Way::CutShort:
      case Way::CutShortThenKill:
        if (out.cuttable.back()) {
          // A write of 400 bytes becomes one of its first 200, and the writer sees 200 returned: a
          // short write, which it has to complete itself.
          regs.rdx /= 2;
          ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
        }
        killAtNextStep = plan.way == Way::CutShortThenKill;
        break;
    }
  }
}

#else

Outcome runTraced(const AtomicWrite&, const std::string&, Plan) {
  Outcome out;
  // The caller turns this into a fault, so such a platform fails instead of passing with no
  // trials.
  out.error = "interrupting system calls is only built for x86-64 Linux";
  return out;
}

#endif

// The write in a child of its own, untraced: true when it reported success.
bool runPlain(const AtomicWrite& w, const std::string& folder) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (w.prepare) w.prepare(folder);
    _exit(w.write(folder) ? 0 : 1);
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A missing file gives nullopt and an empty one gives an empty string, so comparisons keep the two
// apart.
std::optional<std::string> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string sizeOf(const std::optional<std::string>& bytes) {
  return bytes ? std::to_string(bytes->size()) + " bytes" : "no file";
}

fs::path makeBase() {
  // /dev/shm is held in memory, which keeps the many small trials and their syncs quick.
  fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (root / "lolly-crashsafe-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards. An
  // empty path tells the caller that it failed.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

InterruptReport interruptEveryStep(const AtomicWrite& w) {
  InterruptReport report;
  auto fault = [&](const std::string& text) { report.faults.push_back(w.name + ": " + text); };
  fs::path base = makeBase();
  if (base.empty()) {
    fault("cannot make a folder for the trials");
    return report;
  }
  std::error_code ec;
  int folders = 0;
  // A new number for each trial, so nothing left by one can affect another.
  auto freshFolder = [&] {
    fs::path folder = base / std::to_string(folders++);
    fs::create_directories(folder, ec);
    if (w.setUp) w.setUp(folder.string());
    return folder;
  };

  fs::path first = freshFolder();
  // Has to be read before the write replaces it. It stays nullopt when the set-up leaves no file.
  std::optional<std::string> oldBytes = readBytes(first / w.file);
  Outcome clean = runTraced(w, first.string(), Plan{});
  std::optional<std::string> newBytes = readBytes(first / w.file);
  std::string why;
  if (!clean.error.empty()) {
    fault(clean.error);
  } else if (!clean.exited || clean.exitCode != 0) {
    fault("the undisturbed write failed");
  } else if (!newBytes) {
    fault("the undisturbed write left no " + w.file);
  } else if (newBytes == oldBytes) {
    // With equal contents, a lost write could not be told from a finished one.
    fault("the write leaves the file as it was, so nothing would be tested");
  } else if (w.readsBack && !w.readsBack(first.string(), why)) {
    fault("the undisturbed write is not read back: " + why);
  }
  fs::remove_all(first, ec);
  // Without a sound undisturbed run there is nothing to compare with, so no trials are made.
  if (!report.faults.empty()) {
    fs::remove_all(base, ec);
    return report;
  }
  report.steps = static_cast<int>(clean.steps.size());

  for (int step = 0; step < report.steps; ++step) {
    for (Way way :
         {Way::KillBefore, Way::KillAfter, Way::Fail, Way::CutShort, Way::CutShortThenKill}) {
      bool cutting = way == Way::CutShort || way == Way::CutShortThenKill;
      // Four steps of which two are cuttable give 4 * 3 + 2 * 2 = 16 trials.
      if (cutting && !clean.cuttable[static_cast<size_t>(step)]) continue;
      std::string what = clean.steps[static_cast<size_t>(step)] + " " + wayName(way) + " (step " +
                         std::to_string(step + 1) + " of " + std::to_string(report.steps) + ")";
      fs::path folder = freshFolder();
      Outcome o = runTraced(w, folder.string(), Plan{step, way});
      if (!o.error.empty()) {
        fault(what + ": " + o.error);
        fs::remove_all(folder, ec);
        continue;
      }
      ++report.trials;
      // Reaching step index 4 takes at least five recorded calls. With fewer, the plan did not
      // come into play.
      if (static_cast<int>(o.steps.size()) <= step) {
        fault(what + ": the write made fewer calls than undisturbed, so it was not interrupted");
      }
      std::optional<std::string> bytes = readBytes(folder / w.file);
      // Where there was no old file, still having none counts as old.
      bool isOld = bytes == oldBytes;
      bool isNew = bytes == newBytes;
      if (!isOld && !isNew) {
        ++report.damaged;
        fault(what + ": " + w.file + " is damaged (" + sizeOf(bytes) + "; old " + sizeOf(oldBytes) +
              ", new " + sizeOf(newBytes) + ")");
      }
      bool killedByPlan = kills(way) && o.killed;
      // A writer that was not killed has to end by itself with 0 or 1. Reporting failure is
      // accepted with either content, as a call may fail after the rename. Reporting success with
      // the old content is a lost write.
      if (!killedByPlan) {
        if (!o.exited) {
          fault(what + ": the writer died of signal " + std::to_string(o.signal));
        } else if (o.exitCode != 0 && o.exitCode != 1) {
          fault(what + ": the writer exited with " + std::to_string(o.exitCode));
        } else if (o.exitCode == 0 && isOld) {
          ++report.lostWrites;
          fault(what + ": the writer reported success but " + w.file + " is the old one");
        }
      }
      if (isNew && w.readsBack && !w.readsBack(folder.string(), why))
        fault(what + ": the new " + w.file + " is not read back: " + why);

      // Whatever the interrupted write left, the next write must go through.
      if (!runPlain(w, folder.string()) || readBytes(folder / w.file) != newBytes)
        fault(what + ": the next write did not give the new " + w.file);
      fs::remove_all(folder, ec);
    }
  }
  fs::remove_all(base, ec);
  return report;
}

}  // namespace crashsafe
