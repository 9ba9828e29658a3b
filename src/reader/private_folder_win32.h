// SPDX-License-Identifier: MIT
// The private folder of a conversion on Windows (its path in UTF-8): made open to the
// running user alone, and emptied without following a link or junction. Emptying allocates nothing,
// so that a console control handler may do it whatever the program's threads hold.
#pragma once

namespace varneth {

// Makes a new folder from `pattern`, whose last six characters "XXXXXX" it replaces
// by letters and digits, never taking a name that exists already. The folder and what
// is made in it give the running user alone full control, not widened by the folder
// above. Returns false, with the last error set, when none could be made.
bool make_private_folder(char* pattern) noexcept;

// Removes what `folder` holds, its files first (read-only ones too); a link or
// junction inside is removed itself, never what it points to.
void remove_folder_entries(const char* folder) noexcept;

// Removes `folder` when it is empty. Allocates nothing either.
void remove_empty_folder(const char* folder) noexcept;

}  // namespace varneth
