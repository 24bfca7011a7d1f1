// The drawing object's life: the fresh state of each drawing, the file frame around the content
// stream, and the in-memory drawing that tests and MakeDrawing share.
#include "drawings/sheet/PDFDrawings.h"

#include <limits>
#include <numbers>

#include "output/PdfText.h"

namespace {

// The order matters: entry i becomes object i + 3 and font resource /F(i + 1), so Times-Bold at
// index 9 is object 12 and /F10.
constexpr const char* kBaseFonts[14] = {
    "Courier",     "Courier-Bold",   "Courier-BoldOblique",   "Courier-Oblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",          "Times-BoldItalic",
    "Symbol",      "ZapfDingbats"};

// The highest object number. The literal 20 in the cross-reference table and trailer, and the
// page's reference to object 19, must change with it.
constexpr int kStreamObject = 19;
// Two bytes: TakeStreamLines steps over exactly two, and they bring each 18-character
// cross-reference entry to the 20 bytes the PDF format requires.
constexpr const char* kEol = "\r\n";

}  // namespace

PDFDrawings::PDFDrawings() { ResetState(); }

// Leaves viewTrace, viewStreamLines and fittedInk untouched, which lets DrawFittedSheet keep using
// them across its second pass.
void PDFDrawings::ResetState() {
  pointX.fill(0);
  pointY.fill(0);
  pointX2.fill(0);
  pointY2.fill(0);
  // NaN marks a slot the loader did not write: it prints "N/A", never an earlier figure.
  dimension.fill(std::numeric_limits<double>::quiet_NaN());
  holeCountCode = 0;
  baseHoleCode = 0;
  for (auto& t : holeText) t.clear();
  channelText.clear();
  for (auto& t : keywayText) t.clear();
  smallSize = false;

  pageCount = 1;
  strokeColor = 0;
  orientation = 0;
  fanSize = 0;
  classCode = 0;
  dischargeAngle = 0;
  rotation = 0;
  frameIndex = 0;
  baseTextSize = 12;
  textScaleX = 1;
  textScaleY = 1;
  pageHeight = 612;
  pageWidth = 792;
  fanType = 0;
  classIndex = 0;
  degToRad = std::numbers::pi / 180.0;
  mirror = 1.0;
  dimTextDx = 0;
  dimTextDy = 0;
  viewShift = 0;
  arr8SideShift = 0;
  driveShift = 0;
  frameText.clear();
  dischargeText.clear();
  arrangementText.clear();
  diameterMarkMode = false;
  large9s = false;
  family1 = false;
  family2 = false;
  family3 = false;
  viewShiftBase = kViewShiftBase;

  request_ = DrawingRequest{};
  file_.clear();
  stream_.clear();
  streamTaken_ = 0;
  offsets_.fill(0);
  drawnSheet_.clear();
  ink_ = nullptr;
  detailInk_ = nullptr;
  // DrawFittedSheet has to set its shifts after reopening the drawing, or this line would clear
  // them and the second pass would be drawn unmoved.
  sheetShift_ = detailShift_ = {};
  inkFont_ = 5;
  inkSize_ = 12;
}

// Adds to the content stream, which is held apart from file_ until WriteTrailer can state its
// length.
void PDFDrawings::Line(std::string_view text) {
  stream_.append(text);
  stream_.append(kEol);
}

void PDFDrawings::OpenInMemory() {
  ResetState();
  WriteHeader("Drawings");
  // Marks the header's own stream lines as taken, so that TakeStreamLines starts with what is
  // drawn afterwards.
  streamTaken_ = stream_.size();
}

bool PDFDrawings::OpenInMemory(const DrawingRequest& request) {
  ResetState();
  // The request is applied after the reset because the loader counts on NaN slots, and before the
  // header so that a refusal leaves file_ empty.
  if (!ApplyRequest(request)) return false;
  WriteHeader("Drawings");
  streamTaken_ = stream_.size();
  return true;
}

// Each call returns the lines added since the last one. Two lines ended by kEol give two entries
// with no empty one after them; an unterminated tail is returned as it stands.
std::vector<std::string> PDFDrawings::TakeStreamLines() {
  std::vector<std::string> lines;
  std::size_t pos = streamTaken_;
  while (pos < stream_.size()) {
    const std::size_t end = stream_.find(kEol, pos);
    if (end == std::string::npos) {
      lines.push_back(stream_.substr(pos));
      break;
    }
    lines.push_back(stream_.substr(pos, end - pos));
    pos = end + 2;
  }
  streamTaken_ = stream_.size();
  return lines;
}

std::string PDFDrawings::CloseInMemory() {
  // The trailer must come first, since it copies stream_ into file_. The object needs OpenInMemory
  // again before the next drawing.
  WriteTrailer();
  std::string bytes;
  bytes.swap(file_);
  stream_.clear();
  streamTaken_ = 0;
  return bytes;
}

// ---- File frame -------------------------------------------------------------------------------

void PDFDrawings::WriteHeader(std::string_view title) {
  file_.clear();
  stream_.clear();
  streamTaken_ = 0;
  offsets_.fill(0);
  auto put = [this](std::string_view text) {
    file_.append(text);
    file_.append(kEol);
  };
  put("%PDF-1.6");
  // Four bytes above 127 in a comment let tools recognise the file as binary.
  put("%\xE2\xE3\xCF\xD3");

  // Each offset is taken just before its object's first line, where the cross-reference entry must
  // point.
  offsets_[1] = file_.size();
  for (const char* l : {"1 0 obj", "<<", "/Type /Catalog", "/Pages 17 0 R", ">>", "endobj", ""})
    put(l);

  offsets_[2] = file_.size();
  put("2 0 obj");
  put("<<");
  put("/Title (" + pdftext::FromUtf8(title) + ")");
  for (const char* l : {"/Author (OKV Inc.)", "/Creator (Drovan)", "/Producer (ZD)", ">>",
                        "endobj", ""})
    put(l);

  for (int n = 3; n <= 16; ++n) WriteFontObject(n, kBaseFonts[n - 3]);

  offsets_[17] = file_.size();
  put("17 0 obj");
  put("<<");
  put("/Type /Pages");
  put(pdftext::Format("/Count %d", pageCount));
  for (const char* l : {"/Kids [18 0 R]", ">>", "endobj", ""}) put(l);

  offsets_[18] = file_.size();
  for (const char* l :
       {"18 0 obj", "<<", "/Type /Page", "/Parent 17 0 R", "/Resources", "<<",
        "/Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R /F5 7 0 R /F6 8 0 R /F7 9 0 R /F8 10 "
        "0 R /F9 11 0 R /F10 12 0 R /F11 13 0 R /F12 14 0 R /F13 15 0 R /F14 16 0 R >>",
        "/ProcSet [ /PDF/Text ]", "/ExtGState << /GS1 << /Type /ExtGState /op false /OPM 1 >> >>",
        ">>"})
    put(l);
  put(pdftext::Format("/MediaBox [0 0 %d %d]", pageWidth, pageHeight));
  for (const char* l : {"/Contents 19 0 R", ">>", "endobj", ""}) put(l);

  // Object 19 is written by the trailer, once the stream length is known.
  Line("%Page1");
  SetStrokeColor(1);
  SetDash(1);
  SetLineWidth(0);
}

void PDFDrawings::WriteFontObject(int objectNumber, std::string_view baseFont) {
  if (objectNumber < 0 || objectNumber >= static_cast<int>(offsets_.size())) return;
  offsets_[static_cast<std::size_t>(objectNumber)] = file_.size();
  auto put = [this](std::string_view text) {
    file_.append(text);
    file_.append(kEol);
  };
  put(pdftext::Format("%d 0 obj", objectNumber));
  put("<<");
  put("/Type /Font");
  put("/Subtype /Type1");
  put(pdftext::Format("/Name /F%d", objectNumber - 2));
  put("/BaseFont /" + std::string(baseFont));
  // The texts are Windows-1252 bytes; the two symbol fonts keep their own encoding.
  if (baseFont != "Symbol" && baseFont != "ZapfDingbats") put("/Encoding /WinAnsiEncoding");
  put(">>");
  put("endobj");
  put("");
}

void PDFDrawings::WriteTrailer() {
  auto put = [this](std::string_view text) {
    file_.append(text);
    file_.append(kEol);
  };
  offsets_[kStreamObject] = file_.size();
  put(pdftext::Format("%d 0 obj", kStreamObject));
  put("<<");
  // Counts the stream's bytes alone; the line end added before endstream is outside the length.
  put(pdftext::Format("/Length %zu", stream_.size()));
  put(">>");
  put("stream");
  file_.append(stream_);
  put("");
  put("endstream");
  put("endobj");
  put("");

  // The startxref figure is the position of the word xref itself, so it is taken before that line
  // is written.
  const std::size_t xref = file_.size();
  put("xref");
  put("0 20");
  put("0000000000 65535 f");
  // The ten-digit padding keeps the entries equal in length. An object whose offset was never
  // recorded would be listed at 0.
  for (int n = 1; n <= kStreamObject; ++n)
    put(pdftext::Format("%010zu 00000 n", offsets_[static_cast<std::size_t>(n)]));
  for (const char* l : {"trailer", "<<", "/Size 20", "/Root 1 0 R", "/Info 2 0 R",
                        "/ID[<3fea27e9c25a335848703b351ba1aa0e><3fea27e9c25a335848703b351ba1aa0e>]",
                        ">>", "startxref"})
    put(l);
  put(pdftext::Format("%zu", xref));
  file_.append("%%EOF");
}
