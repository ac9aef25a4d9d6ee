// forkinfo: the help program.
#include "console/program.h"
#include "helpviewer/help.h"

int main() { return forkwise::run_in_terminal(forkwise::run_help); }
