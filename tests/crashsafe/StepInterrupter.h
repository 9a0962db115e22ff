// Interrupts an atomic file write at every step and checks what is left on disk. The write runs
// in a forked child traced with ptrace; every file-system call it makes (open, write, fsync,
// close, rename, mkdir, unlink and their kin) is a step. For each step the child is killed just
// before the call, killed just after it, or sees the call fail; a write call is also cut short,
// alone and followed by a kill at the next step. After every trial the file must hold either
// the content it had before the write or the content an uninterrupted write gives, byte for
// byte, and a writer that reported success must have left the new content. The same write then
// runs again undisturbed and must succeed, so nothing an interrupted write left behind gets in
// the way of the next one.
//
// Any atomically written file can be put through it: say how to lay out the folder before the
// write, how to make the write, and optionally how the game reads the file back. The write must
// make its file-system calls on the calling thread (threads it starts are not traced) and give
// the same bytes every time; leave GL out of the child (make the pixels in the test process and
// let `write` only encode and store them).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace crashsafe {

struct AtomicWrite {
  // Names the case in fault reports.
  std::string name;
  // The file written, relative to the trial's folder.
  std::string file;
  // Lays out the folder as it is before the write (the old file, or none). In the test process.
  std::function<void(const std::string& folder)> setUp;
  // Runs in the child before tracing starts: whatever the writer needs loaded first.
  std::function<void(const std::string& folder)> prepare;
  // The write under test, in the child; true when the writer says the file was written.
  std::function<bool(const std::string& folder)> write;
  // Optional: reads the new file back as the game does; false, with a reason, when it does not
  // take it whole. Checked after the undisturbed write and at every trial that left new content.
  std::function<bool(const std::string& folder, std::string& why)> readsBack;
};

struct InterruptReport {
  int steps = 0;       // file-system calls of one undisturbed write
  int trials = 0;      // interrupted writes run
  int damaged = 0;     // trials that left neither the old nor the new content
  int lostWrites = 0;  // trials that left the old content though the writer reported success
  std::vector<std::string> faults;  // one line for each fault, naming the case and the step
};

// Interrupts `write` at every step in every way; never throws.
InterruptReport interruptEveryStep(const AtomicWrite& write);

}  // namespace crashsafe
