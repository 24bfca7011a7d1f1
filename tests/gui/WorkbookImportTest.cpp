// The spreadsheet import reads a workbook's parts as spreadsheets read them: malformed XML is
// refused as damaged naming the part, a name's bound is counted in characters, a cell stands
// where its reference places it, the attributes and elements it uses are taken by their
// namespace, and millions of empty shared strings are read within the budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ExchangeBooks.h"
#include "platform/qt/ExchangeWorkbook.h"

namespace {

// The fan's workbook (b) with the first place of each from in part replaced by its to (none
// when from is empty).
WorkbookBuilder Changed(const std::string& part,
                        const std::vector<std::pair<std::string, std::string>>& changes,
                        WorkbookBuilder b = FanBook()) {
  b.rewrite = [=](const std::string& name, std::string text) {
    for (const auto& [from, to] : changes) {
      const std::size_t at = text.find(from);
      if (name == part && at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
  };
  return b;
}

WorkbookBuilder Changed(const std::string& part, const std::string& from, const std::string& to) {
  return Changed(part, {{from, to}});
}

// A name of n copies of a character, as an element at the end of a sheet.
std::string NamedElement(const std::string& character, std::size_t n) {
  std::string name;
  for (std::size_t i = 0; i < n; ++i) name += character;
  return "<" + name + "/></worksheet>";
}

// The editor's world, for the tests of this file.
class WorkbookImport : public Exchange {};

}  // namespace

// A part that a conforming XML reader refuses is refused as damaged, naming the part, and adds
// no fan; a name of 256 characters imports however many bytes they take; a part in an encoding
// the import does not read is refused naming it; a cell's reference that is none, or names no
// row of a sheet, or a row before the cells read, is refused naming it, or the column limit; a
// sheet's shared string that is not there is refused naming the sheet; a sheet's target is
// found as its part's name, "." and ".." resolved.
TEST_F(WorkbookImport, APartIsReadAsAConformingReaderReadsIt) {
  const fs::path book = Folder() / "parts.xlsx";
  const auto damaged = [&](const std::string& part) {
    return "'" + book.string() + "' is damaged: its part \"" + part + "\" can not be read.";
  };
  const auto gives = [&](const std::string& what) {
    return "'" + book.string() + "' can not be read: its part \"" + kPoints + "\" gives " + what;
  };
  const std::string longName = "'" + book.string() + "' can not be read: its part \"" + kRating +
                               "\" has a name longer than 256 characters, more than the import "
                               "reads.";
  struct Case {
    const char* what;
    std::string part, from, to;
    std::string message;  // empty: imported
  };
  const auto encoded = [&](const std::string& part, const std::string& encoding) {
    return "'" + book.string() + "' can not be read: its part \"" + part +
           "\" is in the encoding \"" + encoding +
           "\", which the import does not read: it reads UTF-8 and UTF-16.";
  };
  const std::string sheet1 = "Target=\"worksheets/sheet1.xml\"";
  const std::vector<Case> cases = {
      {"an attribute twice", kPoints, "<c r=\"B2\"", "<c r=\"B2\" r=\"B2\"", damaged(kPoints)},
      {"'--' in a comment", kStrings, "</sst>", "<!-- a -- b --></sst>", damaged(kStrings)},
      {"an XML declaration in an element", kBook, "<sheets>", "<sheets><?xml version=\"1.0\"?>",
       damaged(kBook)},
      {"an unbound prefix", kRels, "<Relationship ", "<x:Relationship ", damaged(kRels)},
      {"a reference after the root", kRating, "</worksheet>", "</worksheet>&#32;",
       damaged(kRating)},
      {"text after the root", kRating, "</worksheet>", "</worksheet>x", damaged(kRating)},
      {"a name of 86 three-byte characters", kRating, "</worksheet>", NamedElement(kEuro, 86), ""},
      {"a name of 256 four-byte characters", kRating, "</worksheet>", NamedElement(kSmile, 256),
       ""},
      {"a name of 257 of them", kRating, "</worksheet>", NamedElement(kSmile, 257), longName},
      {"a cell of an earlier row", kPoints, "r=\"B5\"", "r=\"B2\"",
       gives("cell B2 after row 3: the cells of a sheet must come in the order of their rows.")},
      {"a cell past the last row", kPoints, "r=\"B5\"", "r=\"B1048577\"",
       gives("row 1048577, beyond the last row of a sheet, 1048576.")},
      {"a cell past 32 bits of rows", kPoints, "r=\"B5\"", "r=\"B4294967297\"",
       gives("row 4294967297, beyond the last row of a sheet, 1048576.")},
      {"a cell of row 0", kPoints, "r=\"B5\"", "r=\"B0\"",
       gives("row 0, before the first row of a sheet, 1.")},
      {"a reference with more after its row", kPoints, "r=\"B5\"", "r=\"B5x\"", damaged(kPoints)},
      {"a reference without its row", kPoints, "r=\"B5\"", "r=\"B\"", damaged(kPoints)},
      {"a reference in small letters", kPoints, "r=\"B5\"", "r=\"b5\"", damaged(kPoints)},
      {"a reference past column XFD", kPoints, "r=\"B5\"", "r=\"AAAA5\"",
       "Sheet \"Fan Curve Test Points\" of '" + book.string() +
           "', row 5 has a cell beyond the last column of a sheet, XFD."},
      {"a shared string past the last", kPoints, "t=\"s\"><v>0<",
       "t=\"s\"><v>" + std::to_string(FanStrings()) + "<", damaged(kPoints)},
      {"shared strings in Latin-1", kStrings, "encoding=\"UTF-8\"?>",
       "encoding=\"ISO-8859-1\"?><!-- J\xE9 -->", encoded(kStrings, "ISO-8859-1")},
      {"a sheet's target through '.' and '..'", kRels, sheet1,
       "Target=\"./worksheets/../../xl/worksheets/sheet1.xml\"", ""},
      {"a sheet's target from the root", kRels, sheet1, "Target=\"/xl/worksheets/sheet1.xml\"", ""},
      {"a sheet's target above the root", kRels, sheet1, "Target=\"../../worksheets/sheet1.xml\"",
       damaged(kRels)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Changed(c.part, c.from, c.to).Save(book);
    ImportSays(book, c.message);
    if (fanDBF->GetFan("QX", 0)) fanDBF->DeleteFan();
  }
}

// The attributes that place a cell and find a sheet are those of their namespaces: a cell's
// reference without a prefix, a sheet's id in the relationships' namespace, whatever other
// attributes of these names stand before them.
TEST_F(WorkbookImport, AttributesAreThoseOfTheirNamespace) {
  const fs::path book = Folder() / "spaces.xlsx";
  const std::string x = "<c xmlns:x=\"urn:x\" x:r=";
  Changed(kPoints, {{"<c r=\"F2\"", x + "\"G2\" r=\"F2\""}, {"<c r=\"G2\"", x + "\"F2\" r=\"G2\""}})
      .Save(book);
  ImportSays(book, "");
  const FanRecord* rec = fanDBF->FindFan("QX", 44);
  ASSERT_NE(rec, nullptr);
  EXPECT_FLOAT_EQ(Val(rec->TestSP[0]), 9.0f);
  EXPECT_FLOAT_EQ(Val(rec->TestBHP[0]), 5.0f);
  fanDBF->GetFan("QX", 0);
  fanDBF->DeleteFan();
  // The points' sheet, with the id of another in no namespace before its own, and again with
  // the relationships' prefix bound to another namespace on the sheet, after its id.
  for (const std::string& to : {std::string("id=\"rId2\" r:id=\"rId1\""),
                                std::string("r:id=\"rId2\" q:id=\"rId1\" xmlns:r=\"urn:x\" "
                                            "xmlns:q=\"http://schemas.openxmlformats.org/"
                                            "officeDocument/2006/relationships\"")}) {
    SCOPED_TRACE(to);
    Changed(kBook, "r:id=\"rId1\"", to).Save(book);
    ImportSays(book, "");
    rec = fanDBF->FindFan("QX", 44);
    ASSERT_NE(rec, nullptr);
    EXPECT_FLOAT_EQ(Val(rec->TestSP[0]), 9.0f);
    fanDBF->GetFan("QX", 0);
    fanDBF->DeleteFan();
  }
}

// The elements the import reads are those of a workbook's namespace, as most workbooks write it
// or as strict ones do, and of the relationships' namespace in its relationships, each within
// the one it belongs in: an element of another namespace (by a prefix declared on it or on the
// root, or by a default namespace, declared or undeclared) is passed over with all it holds, as
// spreadsheets pass it over, and the fan comes as without it. The right namespace under any
// prefix is read.
TEST_F(WorkbookImport, ElementsAreThoseOfTheirNamespace) {
  const fs::path book = Folder() / "elements.xlsx";
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string strict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
  const std::string x = " xmlns:x=\"urn:x\"";
  const std::string root = "<worksheet xmlns=";
  const std::string cellG2 = "<c r=\"G2\"";
  const std::string cellF2 = "<c r=\"F2\"><v>9</v></c>";
  const std::string typeFirstRun = "<si><r><t>Q</t></r>";  // "QX" is shared in two runs
  const std::string inlineQX = "<is><t>QX</t></is>";
  // Another sheet of the points' name, and the points' id naming the rating limits' sheet.
  const std::string otherPoints = " name=\"Fan Curve Test Points\" sheetId=\"9\" r:id=\"rId2\"/>";
  const std::string toRating = " Id=\"rId1\" Target=\"worksheets/sheet2.xml\"/>";
  const auto before = [](const std::string& at, const std::string& put) {
    return std::pair<std::string, std::string>(at, put + at);
  };
  const auto after = [](const std::string& at, const std::string& put) {
    return std::pair<std::string, std::string>(at, at + put);
  };
  const auto inlineChanged = [](const std::pair<std::string, std::string>& change) {
    return Changed(kPoints, {change}, FanBook(false));
  };
  WorkbookBuilder strictBook = FanBook();
  strictBook.rewrite = [&](const std::string&, std::string text) {
    for (std::size_t at; (at = text.find(main)) != std::string::npos;) {
      text.replace(at, main.size(), strict);
    }
    return text;
  };
  struct Case {
    const char* what;
    WorkbookBuilder book;
    bool read;  // the cell F2 of 9.9 is read, in place of its 9
  };
  const std::vector<Case> cases = {
      {"a foreign cell in the extension list after the sheet data",
       Changed(kPoints, {after("</sheetData>", "<extLst><ext uri=\"{0}\"><x:c r=\"F8\"" + x +
                                                   "><x:v>9.9</x:v></x:c></ext></extLst>")}),
       false},
      {"a cell of the workbook's namespace in the extension list",
       Changed(kPoints, {after("</sheetData>",
                               "<extLst><ext uri=\"{0}\"><c r=\"F8\"><v>9.9</v>"
                               "</c></ext></extLst>")}),
       false},
      {"a foreign cell after F2, its prefix declared on it",
       Changed(kPoints, {before(cellG2, "<x:c" + x + " r=\"F2\"><x:v>9.9</x:v></x:c>")}), false},
      {"a foreign cell after F2, its prefix declared on the root",
       Changed(kPoints, {{root, "<worksheet" + x + " xmlns="},
                         before(cellG2, "<x:c r=\"F2\"><x:v>9.9</x:v></x:c>")}),
       false},
      {"a cell of a foreign default namespace after F2",
       Changed(kPoints, {before(cellG2, "<c xmlns=\"urn:x\" r=\"F2\"><v>9.9</v></c>")}), false},
      {"a cell of no namespace after F2",
       Changed(kPoints, {before(cellG2, "<c xmlns=\"\" r=\"F2\"><v>9.9</v></c>")}), false},
      {"a cell in a foreign element after F2",
       Changed(kPoints, {before(cellG2, "<x:g" + x + "><c r=\"F2\"><v>9.9</v></c></x:g>")}), false},
      {"a foreign row after row 2",
       Changed(kPoints, {{kRowEnd2, "</row><x:row" + x + "><c r=\"F2\"><v>9.9</v></c></x:row>" +
                                        "<row r=\"3\">"}}),
       false},
      {"a foreign value after F2's",
       Changed(kPoints, {{cellF2, "<c r=\"F2\"><v>9</v><x:v" + x + ">9.9</x:v></c>"}}), false},
      // A value of no namespace beside the cell's own: spreadsheets read the own one, first or
      // last.
      {"a value of no namespace after F2's",
       Changed(kPoints, {{cellF2, "<c r=\"F2\"><v>9</v><v xmlns=\"\">9.9</v></c>"}}), false},
      {"a value of no namespace before F2's",
       Changed(kPoints, {{cellF2, "<c r=\"F2\"><v xmlns=\"\">9.9</v><v>9</v></c>"}}), false},
      {"an inline string of no namespace after the type's",
       inlineChanged(after(inlineQX, "<is xmlns=\"\"><t>QY</t></is>")), false},
      {"an inline string of no namespace before the type's",
       inlineChanged(before(inlineQX, "<is xmlns=\"\"><t>QY</t></is>")), false},
      {"a foreign inline string after the type's",
       inlineChanged(after(inlineQX, "<x:is" + x + "><t>QY</t></x:is>")), false},
      {"a foreign text after the type's inline one",
       inlineChanged({inlineQX, "<is><t>QX</t><x:t" + x + ">Y</x:t></is>"}), false},
      {"a foreign shared string first",
       Changed(kStrings, {before("<si>", "<x:si" + x + "><x:t>9.9</x:t></x:si>")}), false},
      {"a shared string in a foreign element first",
       Changed(kStrings, {before("<si>", "<x:g" + x + "><si><t>9.9</t></si></x:g>")}), false},
      {"a foreign run in the type's shared string",
       Changed(kStrings, {after(typeFirstRun, "<x:r" + x + "><t>Y</t></x:r>")}), false},
      {"a foreign text in the type's shared string",
       Changed(kStrings, {after(typeFirstRun, "<x:t" + x + ">Y</x:t>")}), false},
      {"a foreign list of another sheet of the points' name",
       Changed(kBook,
               {after("</sheets>", "<x:sheets" + x + "><sheet" + otherPoints + "</x:sheets>")}),
       false},
      {"a foreign sheet of the points' name",
       Changed(kBook, {after("<sheets>", "<x:sheet" + x + otherPoints)}), false},
      {"a foreign relationship of the points' id",
       Changed(kRels, {before("</Relationships>", "<x:Relationship" + x + toRating)}), false},
      {"a relationship of the points' id in a foreign element",
       Changed(kRels,
               {before("</Relationships>", "<x:g" + x + "><Relationship" + toRating + "</x:g>")}),
       false},
      {"a relationship of the workbook's namespace of the points' id",
       Changed(kRels,
               {before("</Relationships>", "<Relationship xmlns=\"" + main + "\"" + toRating)}),
       false},
      {"the points' sheet under another prefix",
       Changed(kBook, {{"<sheet name=\"Fan Curve Test Points\"",
                        "<s:sheet xmlns:s=\"" + main + "\" name=\"Fan Curve Test Points\""}}),
       false},
      {"the points' relationship under another prefix",
       Changed(kRels, {{"<Relationship Id=\"rId1\"",
                        "<p:Relationship xmlns:p=\"http://schemas.openxmlformats.org/package/"
                        "2006/relationships\" Id=\"rId1\""}}),
       false},
      {"a strict workbook", strictBook, false},
      {"a cell after F2 under another prefix",
       Changed(kPoints,
               {before(cellG2, "<s:c xmlns:s=\"" + main + "\" r=\"F2\"><s:v>9.9</s:v></s:c>")}),
       true},
      {"a strict cell after F2",
       Changed(kPoints, {before(cellG2, "<c xmlns=\"" + strict + "\" r=\"F2\"><v>9.9</v></c>")}),
       true},
  };
  // The fan as it comes without these elements, and with 9.9 in F2.
  std::vector<std::string> fans;
  for (const WorkbookBuilder& b :
       {FanBook(), Changed(kPoints, {{cellF2, "<c r=\"F2\"><v>9.9</v></c>"}})}) {
    b.Save(book);
    ImportSays(book, "");
    const FanRecord* rec = fanDBF->FindFan("QX", 44);
    ASSERT_NE(rec, nullptr);
    fans.emplace_back(reinterpret_cast<const char*>(rec), sizeof *rec);
    fanDBF->GetFan("QX", 0);
    fanDBF->DeleteFan();
  }
  ASSERT_NE(fans[0], fans[1]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.book.Save(book);
    ImportSays(book, "");
    const FanRecord* rec = fanDBF->FindFan("QX", 44);
    EXPECT_TRUE(rec &&
                std::string(reinterpret_cast<const char*>(rec), sizeof *rec) == fans[c.read]);
    if (fanDBF->GetFan("QX", 0)) fanDBF->DeleteFan();
  }
}

// A row element that holds the cells of two rows, each cell named by its reference, gives the
// fan that the rows in their own elements give: the cells stand where spreadsheets put them,
// not in the row of the element.
TEST_F(WorkbookImport, ACellStandsInTheRowItsReferenceNames) {
  const fs::path book = Folder() / "places.xlsx";
  std::vector<std::string> fans;
  for (const std::string& rowEnd : {std::string(), kRowEnd2}) {
    SCOPED_TRACE(rowEnd);
    Changed(kPoints, rowEnd, "").Save(book);
    messages.Clear();
    Import(book);
    ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    const FanRecord* rec = fanDBF->FindFan("QX", 44);
    ASSERT_NE(rec, nullptr);
    EXPECT_FLOAT_EQ(Val(rec->TestSP[1]), 8.5f);
    fans.emplace_back(reinterpret_cast<const char*>(rec), sizeof *rec);
    fanDBF->GetFan("QX", 0);
    fanDBF->DeleteFan();
  }
  EXPECT_TRUE(fans[0] == fans[1]);
}

// 8,388,609 empty shared strings, a workbook of a few kilobytes, import: what the budget counts
// is what the strings hold, their places in twelve bytes each, never a list's old storage beside
// its new one.
TEST_F(WorkbookImport, MillionsOfEmptySharedStringsAreReadWithinTheBudget) {
  const fs::path book = Folder() / "empty.xlsx";
  const std::uint64_t strings = 8'388'609;
  WorkbookBuilder b = FanBook();
  b.bulk.push_back(Bulk{kStrings, "</sst>", "<si/>", strings});
  b.Save(book);
  ImportSays(book, "");
  const std::size_t peak = platform::qt::ExchangeWorkbook::LastReadPeak();
  EXPECT_GE(peak, 12 * strings);
  EXPECT_LE(peak, 12 * (strings + FanStrings()) + kReading);
  fs::remove(book);
}
