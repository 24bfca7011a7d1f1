/*
 * Defines two hooks, empty until assigned, through which pages query window state.
 */
#include "output/PageContext.h"

std::function<PageContext()> CurrentPageContext;
std::function<bool()> CurrentResultsCheck;
