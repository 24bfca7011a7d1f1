// Journals planted beside a project, each judged as the database library would play it: one it
// would play without the project's own first page as its last copy of that page is moved aside
// with a word to the user and the project stays as it is; one it plays as the project's own
// undoes the project's save without a word; one it does not play is left alone. The journals
// are the library's own (killed saves, a new database, a committed save that kept its journal)
// or put together from the records of such journals.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ProjectJournalFixture.h"
#include "platform/core/MessageRecorder.h"

namespace {

std::uint32_t PlantedWord(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutPlantedWord(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A journal the library wrote, taken apart: its sector, and the record that keeps the first
// page with the header of its segment (whose nonce its checksum takes).
struct JournalParts {
  std::size_t sector = 0;
  std::string header;  // 28 bytes
  std::string firstPage;  // page number, page, checksum
};

JournalParts PartsOfJournal(const std::string& journal) {
  JournalParts parts;
  parts.sector = PlantedWord(journal, 20);
  const std::size_t record = PlantedWord(journal, 24) + 8;
  for (std::size_t at = 0; at + parts.sector <= journal.size();) {
    const std::string header = journal.substr(at, 28);
    std::size_t count = PlantedWord(header, 8);
    if (count == 0xffffffffU) count = (journal.size() - parts.sector) / record;
    at += parts.sector;
    for (std::size_t i = 0; i < count && at + record <= journal.size(); ++i, at += record) {
      if (PlantedWord(journal, at) == 1) {
        parts.header = header;
        parts.firstPage = journal.substr(at, record);
        return parts;
      }
    }
    at = (at + parts.sector - 1) / parts.sector * parts.sector;
  }
  ADD_FAILURE() << "the library's journal keeps no first page";
  return parts;
}

// A segment of one record under the header of parts, filled up to the sector.
std::string JournalSegment(const JournalParts& parts, std::string record, bool checksumFails = false) {
  std::string segment = parts.header;
  PutPlantedWord(segment, 8, 1);
  segment.resize(parts.sector, '\0');
  if (checksumFails) PutPlantedWord(record, record.size() - 4, PlantedWord(record, record.size() - 4) + 1);
  segment += record;
  segment.resize((segment.size() + parts.sector - 1) / parts.sector * parts.sector, '\0');
  return segment;
}

class ProjectJournalShapes : public ProjectJournalTest {
 protected:
  // Enough rows first that pages of 64 KB leave the cache too.
  static constexpr const char* kManyRows =
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
      " INSERT INTO SCHEDULE (RECORD, TAG, SIZE) SELECT i, printf('%.1000c', 'y'), 1 FROM n;";
  // Each case's two projects, saved as often, with pages of one size.
  struct Projects {
    fs::path mine, other;
  };
  // The journal a save of a byte copy of file, killed midway, leaves.
  static std::string JournalOfACopy(const fs::path& file, const std::string& pragmas = "") {
    const fs::path copy = file.parent_path() / "copy" / file.filename();
    fs::create_directories(copy.parent_path());
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    const std::string journal = Bytes(KillSaveMidway(copy, pragmas, kManyRows));
    fs::remove_all(copy.parent_path());
    return journal;
  }
};

}  // namespace

TEST_F(ProjectJournalShapes, EachJournalIsJudgedAsTheLibraryPlaysIt) {
  enum Outcome { kMovedAside, kPlayedAsOwn, kLeftAlone };
  // Returns the journal to plant beside mine, or "" for one made in place.
  using Make = std::function<std::string(const Projects&)>;
  const Make newDatabase = [](const Projects& p) {
    // The library keeps no page of a file that had none: a header of original size 0.
    const fs::path fresh = p.other.parent_path() / "new" / p.other.filename();
    fs::create_directories(fresh.parent_path());
    const std::string journal =
        Bytes(KillSaveMidway(fresh, "", "CREATE TABLE SCHEDULE (RECORD, TAG, SIZE);"));
    EXPECT_EQ(PlantedWord(journal, 16), 0u);
    return journal;
  };
  const Make pageSizeOfTheFile = [](const Projects& p) {
    std::string journal = JournalOfACopy(p.other);
    PutPlantedWord(journal, 24, 0);
    return journal;
  };
  const auto otherFirstPage = [](const Projects& p) {
    return PartsOfJournal(JournalOfACopy(p.other));
  };
  const auto ownFirstPage = [](const Projects& p) { return PartsOfJournal(JournalOfACopy(p.mine)); };
  struct Case {
    const char* what;
    int pageSize;
    Make make;
    Outcome outcome;
  } cases[] = {
      {"another project's journal", 4096, [](const Projects& p) { return JournalOfACopy(p.other); },
       kMovedAside},
      {"the library's journal of a new database", 4096, newDatabase, kMovedAside},
      {"the same with an original size of one page", 4096,
       [&](const Projects& p) {
         std::string journal = newDatabase(p);
         PutPlantedWord(journal, 16, 1);
         return journal;
       },
       kMovedAside},
      {"another project's journal whose page size is the file's (0)", 1024, pageSizeOfTheFile,
       kMovedAside},
      {"the project's own journal whose page size is the file's, 65,536 (kept as 1)", 65536,
       [](const Projects& p) {
         std::string journal = Bytes(KillSaveMidway(p.mine, "", kManyRows));
         PutPlantedWord(journal, 24, 0);
         return journal;
       },
       kPlayedAsOwn},
      {"another project's journal counted from its size", 4096,
       [](const Projects& p) {
         const std::string journal = JournalOfACopy(p.other, "PRAGMA synchronous = OFF;");
         EXPECT_EQ(PlantedWord(journal, 8), 0xffffffffU);
         return journal;
       },
       kMovedAside},
      {"another project's journal of 1,024-byte pages", 1024,
       [](const Projects& p) { return JournalOfACopy(p.other); }, kMovedAside},
      {"another project's journal of 65,536-byte pages", 65536,
       [](const Projects& p) { return JournalOfACopy(p.other); }, kMovedAside},
      {"the own first page beyond an original size of 0 pages: skipped, and the file cut to it",
       4096,
       [&](const Projects& p) {
         const JournalParts own = ownFirstPage(p);
         std::string journal = JournalSegment(own, own.firstPage);
         PutPlantedWord(journal, 16, 0);
         return journal;
       },
       kMovedAside},
      {"the own first page, then another project's", 4096,
       [&](const Projects& p) {
         const JournalParts own = ownFirstPage(p);
         const JournalParts other = otherFirstPage(p);
         return JournalSegment(own, own.firstPage) + JournalSegment(other, other.firstPage);
       },
       kMovedAside},
      {"the own first page, then another's whose checksum fails", 4096,
       [&](const Projects& p) {
         const JournalParts own = ownFirstPage(p);
         const JournalParts other = otherFirstPage(p);
         return JournalSegment(own, own.firstPage) + JournalSegment(other, other.firstPage, true);
       },
       kPlayedAsOwn},
      {"a failed checksum ends the play, not only its segment", 4096,
       [&](const Projects& p) {
         const JournalParts own = ownFirstPage(p);
         const JournalParts other = otherFirstPage(p);
         return JournalSegment(own, own.firstPage) + JournalSegment(own, own.firstPage, true) +
                JournalSegment(other, other.firstPage);
       },
       kPlayedAsOwn},
      {"the project's own save killed midway", 8192,
       [](const Projects& p) {
         KillSaveMidway(p.mine);
         return std::string();
       },
       kPlayedAsOwn},
      {"the project's own save killed midway, counted from its size", 4096,
       [](const Projects& p) {
         EXPECT_EQ(PlantedWord(Bytes(KillSaveMidway(p.mine, "PRAGMA synchronous = OFF;")), 8),
                   0xffffffffU);
         return std::string();
       },
       kPlayedAsOwn},
      {"another project's committed save, its journal kept (not played)", 4096,
       [](const Projects& p) {
         Exec(p.other, "PRAGMA journal_mode = PERSIST; UPDATE SCHEDULE SET TAG = 'p'");
         return Bytes(p.other.string() + "-journal");
       },
       kLeftAlone},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = folder_ / std::to_string(++made);
    Projects p{MakeProject(folder / "mine", "job.MDB", 3, "mine"),
               MakeProject(folder / "other", "job.MDB", 12, "other")};
    if (c.pageSize != 4096) {
      for (const fs::path& file : {p.mine, p.other}) {
        Exec(file, "PRAGMA page_size = " + std::to_string(c.pageSize) + "; VACUUM");
      }
    }
    ASSERT_EQ(Changes(p.mine), Changes(p.other));
    const fs::path journal = p.mine.string() + "-journal";
    std::string planted = c.make(p);
    if (planted.empty()) {
      planted = Bytes(journal);
    } else {
      std::ofstream(journal, std::ios::binary) << planted;
    }
    ASSERT_GE(planted.size(), 512u);
    // Hot (the library plays it) unless its header was cleared.
    EXPECT_EQ(PlantedWord(planted, 0) == 0xd9d505f9U, c.outcome != kLeftAlone);

    platform::MessageRecorder messages;
    EXPECT_EQ(Customer(p.mine), "mine with 3 fans");
    const bool aside = fs::exists(journal.string() + ".unused");
    switch (c.outcome) {
      case kMovedAside:
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{MovedText(journal, p.mine)});
        EXPECT_TRUE(aside && Bytes(journal.string() + ".unused") == planted);
        break;
      case kPlayedAsOwn:
        EXPECT_TRUE(messages.Messages().empty()) << messages.Texts().front();
        EXPECT_FALSE(aside);
        EXPECT_FALSE(fs::exists(journal));
        break;
      case kLeftAlone:
        EXPECT_TRUE(messages.Messages().empty()) << messages.Texts().front();
        EXPECT_FALSE(aside);
        EXPECT_TRUE(Bytes(journal) == planted);
        break;
    }
    EXPECT_EQ(Customer(p.mine), "mine with 3 fans");
  }
}
