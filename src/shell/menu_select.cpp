#include "shell/menu_select.h"
