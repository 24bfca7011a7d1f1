// The object frame of a result-page PDF: header, fonts, page tree, pages, content streams,
// cross-reference table and trailer. Everything goes into outFile in memory, so the stream
// lengths and object offsets written are those of the finished bytes.
#include <array>

#include "output/PDFFanCurves.h"
#include "output/PdfText.h"

namespace {

constexpr std::array<const char*, 14> kStandardFonts = {
    "Courier",   "Courier-Bold",     "Courier-BoldOblique", "Courier-Oblique",
    "Helvetica", "Helvetica-Bold",   "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",        "Times-BoldItalic",
    "Symbol",    "ZapfDingbats"};

// Objects 3..14 are the Latin text fonts; Symbol and ZapfDingbats keep their own encodings.
constexpr int kLastTextFontObject = 14;

// The font number used by the drawing calls is the object number less 2, and objects follow the
// order of kStandardFonts from 3 on: /F10 is object 12, the entry at index 9, Times-Bold.
// Reordering either list changes the typeface of existing text.
constexpr const char* kFontMap =
    "/Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R /F5 7 0 R /F6 8 0 R /F7 9 0 R "
    "/F8 10 0 R /F9 11 0 R /F10 12 0 R /F11 13 0 R /F12 14 0 R /F13 15 0 R /F14 16 0 R >>";

}  // namespace

void PDFFanCurves::WriteLine(const std::string& line) {
  outFile += line;
  outFile += "\r\n";
}

// The offset is taken before the number is written, because a cross-reference entry must point at
// the first digit of "n 0 obj".
void PDFFanCurves::StartObject(int number) {
  objectOffset_[static_cast<std::size_t>(number)] = outFile.size();
  WriteLine(pdftext::Format("%d 0 obj", number));
}

void PDFFanCurves::WriteFontObject(int objectNumber, const std::string& baseFont) {
  StartObject(objectNumber);
  WriteLine("<<");
  WriteLine("/Type /Font");
  WriteLine("/Subtype /Type1");
  WriteLine(pdftext::Format("/Name /F%d", objectNumber - 2));
  WriteLine("/BaseFont /" + baseFont);
  // Texts are Windows-1252 bytes; without this a viewer would read them in the fonts' own
  // encodings, and accented letters or the degree sign would print wrong.
  if (objectNumber <= kLastTextFontObject) WriteLine("/Encoding /WinAnsiEncoding");
  WriteLine(">>");
  WriteLine("endobj");
  WriteLine("");
}

void PDFFanCurves::WritePageObject(int number, int contentsNumber) {
  StartObject(number);
  WriteLine("<<");
  WriteLine("/Type /Page");
  WriteLine("/Parent 17 0 R");
  WriteLine("/Resources");
  WriteLine("<<");
  WriteLine(kFontMap);
  WriteLine("/ProcSet [ /PDF/Text ]");
  WriteLine("/ExtGState << /GS1 << /Type /ExtGState /op false /OPM 1 >> >>");
  WriteLine(">>");
  WriteLine(pdftext::Format("/MediaBox [0 0 %d %d]", pageWidth, pageHeight));
  WriteLine(pdftext::Format("/Contents %d 0 R", contentsNumber));
  WriteLine(">>");
  WriteLine("endobj");
  WriteLine("");
}

// Leaves the stream open for the drawing calls. There is one pair of positions, so a stream must
// be closed before the next one opens.
void PDFFanCurves::OpenStream(int number, const std::string& firstLine) {
  StartObject(number);
  WriteLine("<<");
  lengthAt_ = outFile.size();  // the "/Length" line goes here once the stream is complete
  WriteLine(">>");
  WriteLine("stream");
  streamStart_ = outFile.size();
  WriteLine(firstLine);
}

// Measures before inserting, since the insertion moves the stream: from 5000 to 6200 gives 1200,
// and "/Length 1200" with its line end pushes everything behind it 14 bytes on. Recorded offsets
// stay right because the objects noted so far, this one included, start before the insertion
// point; no object may start while a stream is open.
void PDFFanCurves::CloseStream() {
  const std::size_t length = outFile.size() - streamStart_;
  outFile.insert(lengthAt_, pdftext::Format("/Length %zu\r\n", length));
  WriteLine("");
  WriteLine("endstream");
  WriteLine("endobj");
  WriteLine("");
}

// Starts the file afresh and ends with page 1's stream open. The page size and pageCount must be
// set beforehand, as they are written here.
void PDFFanCurves::WriteHeader(const std::string& title) {
  outFile.clear();
  objectOffset_.fill(0);
  WriteLine("%PDF-1.4");
  // Four bytes above 127 in a comment tell transfer programs that the file is binary.
  WriteLine("%\xE2\xE3\xCF\xD3");

  StartObject(1);
  WriteLine("<<");
  WriteLine("/Type /Catalog");
  WriteLine("/Pages 17 0 R");
  WriteLine(">>");
  WriteLine("endobj");
  WriteLine("");

  StartObject(2);
  WriteLine("<<");
  WriteLine("/Title (" + pdftext::Escape(title) + ")");
  WriteLine("/Author (OKV Inc.)");
  WriteLine("/Creator (Drovan)");
  WriteLine("/Producer (ZD)");
  WriteLine(">>");
  WriteLine("endobj");
  WriteLine("");

  for (int i = 0; i < static_cast<int>(kStandardFonts.size()); ++i) {
    WriteFontObject(i + 3, kStandardFonts[static_cast<std::size_t>(i)]);
  }

  StartObject(17);
  WriteLine("<<");
  WriteLine("/Type /Pages");
  WriteLine(pdftext::Format("/Count %d", pageCount));
  // Page 2 is promised here before it exists, so with a pageCount of 2 StartSecondPage must follow
  // with object 20, whose contents become object 21.
  WriteLine(pageCount == 2 ? "/Kids [18 0 R 20 0 R]" : "/Kids [18 0 R]");
  WriteLine(">>");
  WriteLine("endobj");
  WriteLine("");

  WritePageObject(18, 19);
  OpenStream(19, "%Page1");
}

void PDFFanCurves::StartSecondPage(int pageNumber, int objectNumber) {
  CloseStream();
  WritePageObject(objectNumber, objectNumber + 1);
  OpenStream(objectNumber + 1, pdftext::Format("%%Page %d", pageNumber));
}

// Closes the last stream first, as its length line still moves the end of the file. The count
// includes entry 0, the head of the free list: 1 + 17 shared objects + 2 for each page gives 20 or
// 22.
void PDFFanCurves::WriteTrailer() {
  CloseStream();
  const int objects = pageCount == 2 ? 22 : 20;
  const std::size_t xref = outFile.size();
  WriteLine("xref");
  WriteLine(pdftext::Format("0 %d", objects));
  WriteLine("0000000000 65535 f");
  for (int n = 1; n < objects; ++n) {
    // An entry must be exactly 20 bytes: 10 digits, a blank, 5 digits, a blank, the letter and the
    // two-byte line end.
    WriteLine(pdftext::Format("%010zu 00000 n", objectOffset_[static_cast<std::size_t>(n)]));
  }
  WriteLine("trailer");
  WriteLine("<<");
  WriteLine(pdftext::Format("/Size %d", objects));
  WriteLine("/Root 1 0 R");
  WriteLine("/Info 2 0 R");
  WriteLine("/ID[<3fea27e9c25a335848703b351ba1aa0e><3fea27e9c25a335848703b351ba1aa0e>]");
  WriteLine(">>");
  WriteLine("startxref");
  WriteLine(pdftext::Format("%zu", xref));
  outFile += "%%EOF";
}
