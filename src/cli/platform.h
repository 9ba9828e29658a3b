// What the front end needs of the operating system: the command-line text as the
// start-up code would deliver it, the program's own path, the registry file, the
// folder for temporary files, and standard streams that are open.
#pragma once

#include <cstddef>
#include <string>

namespace varneth {

// argv[1], argv[2], ... joined by single spaces, each argument that contains a space
// enclosed in double quotes.
std::string build_command_line(int argc, char** argv);

// The resolved path of the running executable, or "NULL" when it cannot be read.
std::string executable_path();

// The registry file, the first of these: $VARNETH_REGISTRY when set and not empty (then
// no other); ../etc/varneth/registry.reg beside the executable's folder when it
// exists, which an installation below any prefix has; the one in the system
// configuration directory chosen at build time.
std::string registry_file_path();

// The folder below which the converters write: $TMPDIR when it is an absolute path of
// at most `max_length` bytes, else /tmp. On Windows the user's temporary folder
// (GetTempPathA) without its final '\', or "" when there is none of that length.
std::string temp_folder(std::size_t max_length);

// Opens /dev/null on each standard descriptor that is closed, so that no file the
// program opens takes its place and what is written there is dropped harmlessly. On
// Windows NUL, as the C runtime's descriptor and as the standard handle, which the
// converters are given.
void open_standard_streams();

}  // namespace varneth
