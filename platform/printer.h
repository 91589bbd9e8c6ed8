// The printer port.
//
// HOARDIX_PRINTER names the destination:
// - a file path: bytes are appended unchanged; ready when the file can be
//   opened for appending. Only a regular file or a character device (such as
//   /dev/null or a printer device) will do: anything else, a FIFO among them,
//   is not ready instead of blocking the program.
// - "|COMMAND": bytes go unchanged to the standard input of COMMAND, run by
//   the shell in the program directory; ready when it starts. The job goes
//   well only when the command read all of it and ended with status 0 (or
//   runs on after reading it all): one that ends or closes its input before
//   the end, stops taking bytes, or ends with another status fails the job.
// - "cups:QUEUE", or nothing: the CUPS destination QUEUE, or CUPS's default
//   one (which LPDEST or PRINTER name when set). Ready when the destination
//   exists and accepts jobs. Each job goes as one text document: code page
//   850 turned into UTF-8, each line end a single line feed, form feeds kept
//   as page breaks. A job that CUPS refuses or that fails fails the job.
//
// Nothing here waits long: a destination that does not answer, a command or
// device that takes no bytes, or a command that does not end, is given up
// after a second or two, and each exchange with a CUPS server (the check
// before a job, sending it, watching it) after five seconds at most, however
// slowly the server keeps answering.
#pragma once

#include <cstddef>

// Names the next job (the title CUPS shows and a PDF printer names its file
// after); the caller names the collection. An empty title names the program.
void printer_job_title(const char *title);
// The ready test of the port (the status register of old). Opens the
// destination when it is not open yet; true when bytes can be sent.
bool printer_ready();
// Sends bytes unchanged to the destination that printer_ready opened; false
// when they could not be sent (or nothing is open: a destination that was
// not ready is not asked again within the same job).
bool printer_write(const void *bytes, std::size_t count);
// Ends the current job: sends what is left and closes the destination (a
// command then receives end of file). False when the job is known to have
// failed (bytes not taken, a command's status other than 0, a CUPS job that
// was refused or failed); true otherwise, and when nothing was open.
bool printer_close();
// The settings every CUPS text job carries: 12 characters per inch, 7 lines
// per inch and half-inch margins, so that a page of old, 66 lines of 80
// characters, fits on an A4 or Letter sheet.
const char *printer_text_options();
