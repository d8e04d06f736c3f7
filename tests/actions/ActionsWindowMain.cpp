// One main for the link and phone chooser tests, which share a program.
#include "WindowTestMain.h"

ADRELO_WINDOW_TEST_MAIN()
