/*
 * Gives the drawing writer its default constructor; it has no members to set.
 */
#include "drawings/PDFDrawings.h"

PDFDrawings::PDFDrawings() = default;
