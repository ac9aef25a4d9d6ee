#include "shell/screen_frame.h"
