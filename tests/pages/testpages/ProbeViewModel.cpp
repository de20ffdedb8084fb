#include "ProbeViewModel.h"
