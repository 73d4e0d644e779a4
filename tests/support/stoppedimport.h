#pragma once

#include <QString>

// An import the operator chose, run as the program runs it after its exit, in a child process (the test
// program run again) that ends itself with _exit at a step of the import: the count of steps passed, or
// the first step of that name ("begun", "safety copy", "settings", "keys", "committed", "put in place" ...).
namespace StoppedImport {

constexpr int kStoppedCode = 42;

// True in the child; main then returns RunChild.
bool IsChild();
int RunChild(int argc, char* argv[]);

// Runs the child on the chosen file with the program folder given; its exit code (kStoppedCode when it
// stopped at the step, 0 when the import ran to its end), -1 when it crashed or hung.
int Run(const QString& chosen, const QString& programDir, int stopAtCount);
int Run(const QString& chosen, const QString& programDir, const char* stopAtStep);

// The folder's files copied below another, and a folder made again as such a copy.
void CopyTree(const QString& from, const QString& to);
void ReplaceTree(const QString& from, const QString& to);

} // namespace StoppedImport
