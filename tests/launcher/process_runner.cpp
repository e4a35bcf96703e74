// Nothing of its own: the install tests list this file among their sources, and what it
// declares is defined in the support library.
#include "process_runner.h"
