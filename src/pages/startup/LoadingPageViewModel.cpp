#include "pages/startup/LoadingPageViewModel.h"
