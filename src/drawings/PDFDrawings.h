#pragma once
// The dimension-drawing writer. Its drawing operations come with the drawings.

class PDFDrawings {
 public:
  PDFDrawings();
  PDFDrawings(const PDFDrawings&) = delete;
  PDFDrawings& operator=(const PDFDrawings&) = delete;
};
