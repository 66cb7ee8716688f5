// The harness's command table. Each command lives in its own file,
// harness_<name>.cpp, and adds one row to the table in commands.cpp.
#ifndef TOOLS_HARNESS_HARNESS_H
#define TOOLS_HARNESS_HARNESS_H

struct HARNESSCOMMANDSTRUCT {
    const char *name;
    const char *help;
    int (*run)(int argc, char **argv); // arguments after the command name
};
extern const HARNESSCOMMANDSTRUCT harnesscommands[]; // ends with a null name

int HARNESS_Install(int argc, char **argv);
int HARNESS_Archive(int argc, char **argv);
int HARNESS_Unpack(int argc, char **argv);
int HARNESS_League(int argc, char **argv);
int HARNESS_Raster(int argc, char **argv);
int HARNESS_Shape(int argc, char **argv);
int HARNESS_Save(int argc, char **argv);

#endif
