#include "output/PageContext.h"

std::function<PageContext()> CurrentPageContext;
