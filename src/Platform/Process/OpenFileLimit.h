#pragma once

namespace OpenFileLimit {

// Raises the process's soft limit of open file descriptors to its hard limit. The usual soft
// limit of 1,024 is low for a program that keeps image files, the database, X connections and
// socket peers open at once, and running out breaks each of them in its own way. Logs when the
// limit cannot be raised. Call once at start, before other threads run.
void raiseToHardLimit();

} // namespace OpenFileLimit
