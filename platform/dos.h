// Drive and directory services in the manner of DOS.
//
// Drive 0 is A:, 1 is B:, 2 is C: and so on. Drive C: holds the program
// directory (the current directory at start-up) and is rooted there; A: and B:
// are the directories named by HOARDIX_DRIVE_A and HOARDIX_DRIVE_B, or drives
// without a disk when unset. Each drive keeps its own current directory. A
// directory reads as "X:\" followed by its path below the drive's root, so
// the texts stay short whatever the host path is. The host process's working
// directory always follows the current drive and directory, so a plain file
// name opens in the current directory.
//
// A device error (a drive without a disk, a missing directory) makes the
// operation fail; nothing ever stops to ask.
#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_names.h" // dos_plain_name

// The longest path a drive's folder (or a directory in it) may have: a path
// to any file the programs keep there, the hidden temporary of a save
// included (at most 32 bytes of name), must stay within the system's limit
// (PATH_MAX, with its terminating zero byte). A longer one is a drive
// without a disk that dos_drive_too_long tells apart.
constexpr std::size_t DOS_LONGEST_FOLDER_PATH = PATH_MAX - 1 - 1 - 32;

// Current drive number.
int dos_getdisk();
// Selects a drive; a drive that does not exist leaves the current one. A
// drive without a disk can be selected, but nothing can be listed, read or
// written there until it has one. Returns the number of drives (as the old
// service did).
int dos_setdisk(int drive);
// Highest drive number that exists (2 for C: when only the program drive).
int dos_lastdrive();
// True when the drive exists and has its directory.
bool dos_drive_ready(int drive);
// True when the drive's folder is there but its path is longer than
// DOS_LONGEST_FOLDER_PATH: the drive then has no disk, and nothing in it can
// be listed, read or written.
bool dos_drive_too_long(int drive);
// Writes the current directory of the current drive ("C:\" style) into buf
// of size bytes, cut to fit and always terminated. 1 on success, 0 on error
// (a drive without a disk reads as its root, "A:\", and gives 0).
int dos_getcwd(char *buf, int size);
// The same text, whole, for callers that must not cut long paths.
std::string dos_getcwd_string();
// Changes directory: "X:\PATH", "\PATH" or a relative path. 0 on success,
// -1 on error (as the old chdir). A path can never leave the drive's root.
int dos_chdir(const char *path);
// Names of the normal files of the current directory that match a DOS
// pattern such as "*.ZDB" or "*.*", compared without regard to case, in
// directory order (sorted by name, for repeatable runs).
std::vector<std::string> dos_find_files(const char *pattern);
// The name of the existing file in the current directory that matches name
// without regard to case: a regular file before anything else of that name,
// the exact spelling first; name itself when none does (a new file then
// takes the spelling given).
std::string dos_resolve(const char *name);
// Sleeps whole seconds (takes no time in headless mode).
void dos_sleep(unsigned seconds);
// The drive and directory ("X:\\PATH", shorter than most bytes) that reach
// a host folder, for a data directory given from outside (a collection
// opened from the file manager): the drive whose folder holds it (C:, then
// A: and B:), else drive D:, which exists only from then on, with the
// folder as its root. False when the folder is not there or its path is too
// long. The current drive and directories stay as they were.
bool dos_drive_for_folder(const std::string &folder, std::size_t most, int &drive,
                          std::string &dir);
// Host path of the program directory (the current directory at start-up).
const std::string &dos_program_dir();
// Sets up the drive model: C: rooted at program_dir, A: and B: at the given
// directories (empty: a drive without a disk), C: current at its root.
// platform_init does this from the settings; tests call it to start over.
void dos_init(const std::string &program_dir, const std::string &drive_a,
              const std::string &drive_b);
