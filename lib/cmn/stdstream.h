// The program's standard streams. Each has a place of its own from the
// start, and what standard output (the program's log and its results)
// could not take is remembered for the program's end.
#ifndef LIB_CMN_STDSTREAM_H
#define LIB_CMN_STDSTREAM_H

// Gives each standard stream the program was started without (closed by
// its starter: `>&-`) the null device, so that no file the program opens
// later takes the stream's number and receives what is written to it; and
// sets SIGPIPE aside, so that a write to a pipe whose reader has gone fails
// (EPIPE) instead of ending the program. Called first thing, before
// anything is opened, by every program.
void openstandardstreams(void);
// Notes that a write to standard output failed with error (an errno); the
// first reason is kept.
void noteoutputerror(int error);
// After everything is written: 1 when something written to standard output
// was lost, with the first reason in *reason (0 when none was noted), else
// 0.
int outputlost(int *reason);

#endif
