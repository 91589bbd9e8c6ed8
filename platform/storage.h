// Where the files the programs write are kept for good.
#pragma once

// Called by the all-or-nothing writer once a file is written, flushed and
// renamed into its place (path as the writer named it). True when the file
// now outlasts the program: at once on Linux, where the writer's own flushes
// have put it on the disk; in the web page once the browser's storage holds
// it, which this waits for. False when that storage refused it (no room
// left): the write then counts as failed, and the storage keeps the file as
// it was before.
bool platform_file_saved(const char *path);
