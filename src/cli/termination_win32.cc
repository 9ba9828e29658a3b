// SPDX-License-Identifier: MIT
// Ending the program on Windows: Ctrl+C, Ctrl+Break, closing the console window, a
// logoff and a shutdown reach the program, on a thread of their own, when it has a
// console. The handler ends the conversion under way, its converter and its private
// folder, and then ends the program with the exit code of the system's own handler.
// It ends it with TerminateProcess, not ExitProcess: what the program has not written
// yet is dropped, as when a signal ends it on Linux, and no lock that another thread
// of the program holds (the C runtime's streams') can keep it from ending. Without a
// console (the GUI program started by a host) no such event comes; whatever ends the
// program then, the job object of the conversion takes the converter with it.
#include <windows.h>

#include "cli/termination.h"

namespace varneth {
namespace {

// The exit code of a program ended by the system's handler of these events.
constexpr UINT CONTROL_EXIT_CODE = 0xC000013A;

// Global, as the handler can reach nothing else.
RunCancellation conversion;

BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      conversion.cancel();
      TerminateProcess(GetCurrentProcess(), CONTROL_EXIT_CODE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

RunCancellation& program_conversion() { return conversion; }

// A Ctrl+C that was ignored when the program started (as a new process group has it)
// stays ignored: the system passes it to no handler.
void handle_termination_signals() { SetConsoleCtrlHandler(on_console_event, TRUE); }

}  // namespace varneth
