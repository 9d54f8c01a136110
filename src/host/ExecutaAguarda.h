#pragma once
// Running an external program and waiting for it (the converter of the pre-summary import): the
// screens read what it wrote once it has ended.

#include <QString>

namespace host {

// Starts the command line as it stands (its first word names the program, in double quotes when it
// holds blanks) in a process group of its own, with this process's environment and working folder,
// and blocks until it ends, without a time limit. A program that cannot be started is not
// reported: the call then returns at once. The exit code is not read.
void ExecutaAguarda(const QString& commandLine);

} // namespace host
