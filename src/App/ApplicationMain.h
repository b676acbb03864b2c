#pragma once

#include <functional>
#include <optional>
#include <string>

class SorrelwickApp;

// The life of the application process after the command-line answers: the Qt application, the
// single-instance claim, the event loop and the bounded end, then, when the user chose to start
// an installed update, the new version in this same process.
namespace ApplicationMain {

// What the process does beyond Qt; tests replace it.
struct Process {
    // Replaces the process image; returns only when that failed (as execv does).
    std::function<int(const char *path, char *const argv[])> exec;
    // Called once the application has launched; tests drive it from here.
    std::function<void(SorrelwickApp &)> launched;
};

// The live process: execv, nothing to drive.
Process live();

// Settles what the whole process shares before any thread starts: the open-file limit, how the
// C library hands out and returns memory, and the largest picture Qt decodes. run() does it
// first; the benchmarks that run the application in their own process do it as it does.
void prepareProcess();

// Runs the application and returns the process's exit status. A relaunch takes place after the
// database queue has drained, the single instance is released and the application object is
// gone, so no second instance can race this one; when the drain takes too long the process ends
// instead, and when exec fails the status is returned, both logged: the next start runs the new
// version either way.
int run(int argc, char *argv[], const Process &process);

} // namespace ApplicationMain
