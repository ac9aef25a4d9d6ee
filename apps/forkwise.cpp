// forkwise: the main program.
#include "console/program.h"
#include "shell/start_up.h"

int main() { return forkwise::run_in_terminal(forkwise::start_main_program); }
