/*
 * Runs the file browser's list model against real temporary folders. open() reads a folder into
 * entries with a cursor on them, move_cursor() steps through them, and accept() acts on the
 * current one: it returns a path when the choice is final, or nullopt after changing folder or
 * refusing. Save mode puts an extra entry in front that saves into the folder being shown. The
 * last tests cover the scrolling window and the wildcard matcher by themselves.
 */
#include "runtime/platform/file_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

using rt::FileDialogMode;
using rt::FileList;
using rt::testing::TempDir;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> labels(const FileList& list) {
  std::vector<std::string> out;
  for (const auto& entry : list.entries()) out.push_back(entry.label());
  return out;
}

// Moves by the signed distance from the cursor, because move_cursor takes a relative step. Both
// indexes are cast first, since subtracting unsigned values would wrap when the label lies above
// the cursor. FAIL returns from this helper only, so the calling test carries on.
void move_to(FileList& list, const std::string& label) {
  for (size_t i = 0; i < list.entries().size(); ++i)
    if (list.entries()[i].label() == label) {
      list.move_cursor(static_cast<int>(i) - static_cast<int>(list.cursor()));
      return;
    }
  FAIL() << "no entry " << label;
}

// Mixed case separates the sort orders: plain byte order would put "Beta" before "alpha" and
// "Notes.txt" before "a.save". The dotted names must stay out of the listings.
class FileListTree : public ::testing::Test {
 protected:
  FileListTree() {
    temp.make_folder("Beta");
    temp.make_folder("alpha");
    temp.make_folder(".hidden");
    temp.make_file("zeta.save");
    temp.make_file("Notes.txt");
    temp.make_file("a.save");
    temp.make_file(".secret.save");
    temp.make_file("alpha/inner.save");
  }
  TempDir temp;
  FileList list;
};

TEST_F(FileListTree, FoldersFirstThenFilesSortedWithoutCaseHiddenLeftOut) {
  list.open(FileDialogMode::open_file, temp.path(), "", {});
  EXPECT_EQ(list.dir(), temp.path());
  EXPECT_THAT(labels(list),
              ElementsAre("..", "alpha/", "Beta/", "a.save", "Notes.txt", "zeta.save"));
  EXPECT_EQ(list.cursor(), 0u);
}

TEST_F(FileListTree, FiltersLimitFilesNotFolders) {
  // Patterns ignore case and a file needs to match just one of them: "*.SAVE" takes a.save and
  // zeta.save, "N?tes.*" takes Notes.txt. The start folder may end in a slash.
  list.open(FileDialogMode::open_file, temp.path() + "/", "", {"*.SAVE", "N?tes.*"});
  EXPECT_THAT(labels(list),
              ElementsAre("..", "alpha/", "Beta/", "a.save", "Notes.txt", "zeta.save"));
  list.open(FileDialogMode::open_file, temp.path(), "", {"*.save"});
  EXPECT_THAT(labels(list), ElementsAre("..", "alpha/", "Beta/", "a.save", "zeta.save"));
}

TEST_F(FileListTree, EnteringAFolderAndComingBackUp) {
  list.open(FileDialogMode::open_file, temp.path(), "", {});
  move_to(list, "alpha/");
  EXPECT_EQ(list.accept(), std::nullopt);
  EXPECT_EQ(list.dir(), temp / "alpha");
  EXPECT_THAT(labels(list), ElementsAre("..", "inner.save"));
  EXPECT_EQ(list.cursor(), 0u);

  // Entering a folder put the cursor on "..", so a second accept goes straight back up. The cursor
  // then lands on the folder just left, not on the first entry, which keeps the user's place.
  EXPECT_EQ(list.accept(), std::nullopt);
  EXPECT_EQ(list.dir(), temp.path());
  EXPECT_EQ(list.current()->label(), "alpha/");
}

TEST_F(FileListTree, OpenModePicksTheFileUnderTheCursor) {
  list.open(FileDialogMode::open_file, temp / "alpha", "", {});
  list.move_cursor(1);
  // Entry 0 is "..", so one step down reaches inner.save. For a file, accept returns the full
  // path, not just the label.
  EXPECT_EQ(list.accept(), temp / "alpha/inner.save");
}

TEST_F(FileListTree, SaveModeSavesHereOnlyAndNeverOverwritesAListedFile) {
  list.open(FileDialogMode::save_file, temp.path(), "vesling_tarnwick.save", {});
  EXPECT_THAT(labels(list), ElementsAre("Save here as vesling_tarnwick.save", "..", "alpha/",
                                        "Beta/", "a.save", "Notes.txt", "zeta.save"));
  move_to(list, "zeta.save");
  // Existing files are shown in save mode but can't be selected; accepting one returns nothing and
  // leaves the folder as it was.
  EXPECT_FALSE(list.current()->selectable);
  EXPECT_EQ(list.accept(), std::nullopt);
  EXPECT_EQ(list.dir(), temp.path());

  move_to(list, "Beta/");
  list.accept();
  EXPECT_THAT(labels(list), ElementsAre("Save here as vesling_tarnwick.save", ".."));
  // Each folder entered gets its own save entry at the top, under the cursor, so the next accept
  // yields the suggested name inside Beta.
  EXPECT_EQ(list.cursor(), 0u);
  EXPECT_EQ(list.accept(), temp / "Beta/vesling_tarnwick.save");
}

TEST_F(FileListTree, CursorWrapsAroundBothEnds) {
  list.open(FileDialogMode::open_file, temp.path(), "", {});
  const int size = static_cast<int>(list.entries().size());
  list.move_cursor(-1);
  EXPECT_EQ(list.current()->label(), "zeta.save");
  list.move_cursor(1);
  EXPECT_EQ(list.cursor(), 0u);
  // With 6 entries, 15 steps from 0 end at 15 mod 6 = 3. Then 19 steps back give -16, which must
  // wrap to 2. C++'s % alone would leave -4, so negative results need correcting, even over
  // several turns.
  list.move_cursor(2 * size + 3);
  EXPECT_EQ(list.cursor(), 3u);
  list.move_cursor(-3 * size - 1);
  EXPECT_EQ(list.cursor(), 2u);
}

TEST_F(FileListTree, MissingStartFolderFallsBackToTheNearestExistingOne) {
  list.open(FileDialogMode::open_file, temp / "gone/deeper", "", {});
  EXPECT_EQ(list.dir(), temp.path());
  // A start path that names a file opens the folder holding it.
  list.open(FileDialogMode::open_file, temp / "a.save", "", {});
  EXPECT_EQ(list.dir(), temp.path());
}

TEST(FileList, FilesystemRootHasNoParentEntry) {
  FileList list;
  list.open(FileDialogMode::save_file, "/", "x.save", {});
  EXPECT_EQ(list.dir(), "/");
  // Must be an ASSERT, as the next line indexes entry 0.
  ASSERT_FALSE(list.entries().empty());
  EXPECT_EQ(list.entries()[0].label(), "Save here as x.save");
  for (const auto& entry : list.entries()) EXPECT_NE(entry.kind, rt::FileEntry::Kind::parent);
  // Joining to the root must not double the slash into "//x.save".
  EXPECT_EQ(list.accept(), "/x.save");
}

TEST(FileList, VisibleWindowFollowsTheCursor) {
  TempDir temp;
  for (char c = 'a'; c <= 'j'; ++c) temp.make_file(std::string(1, c) + ".save");
  FileList list(3);
  list.open(FileDialogMode::open_file, temp.path(), "", {});  // "..", a .. j: 11 entries
  for (int step = 0; step < 30; ++step) {
    // Six steps forward and one jump of four back gain two entries per round. Within 30 steps the
    // cursor passes 10 to 0 going forward and 1 to 8 going back, so the window is checked across
    // both wraps as well as in between.
    list.move_cursor(step % 7 == 6 ? -4 : 1);
    EXPECT_LE(list.first_visible(), list.cursor());
    EXPECT_LT(list.cursor(), list.first_visible() + 3);
    EXPECT_LE(list.first_visible(), list.entries().size() - 3);
  }
  list.move_cursor(static_cast<int>(list.entries().size()) - 1 - static_cast<int>(list.cursor()));
  // The last window over 11 entries with 3 rows starts at 11 - 3 = 8.
  EXPECT_EQ(list.first_visible(), 8u);
  list.move_cursor(1);
  EXPECT_EQ(list.first_visible(), 0u);
}

struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
};

class FilePattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FilePattern, MatchesWholeNames) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(rt::matches_file_pattern(c.pattern, c.name), c.matches)
      << c.pattern << " vs " << c.name;
}

// A pattern has to cover the name from start to end, so "*.save" rejects "a.save.bak" and "save"
// rejects "save.txt". A star may match nothing, while a question mark takes exactly one character.
// In "xxbxxa" the only b comes before the a, so "*a*b" fails.
INSTANTIATE_TEST_SUITE_P(Cases, FilePattern,
                         ::testing::Values(PatternCase{"*.save", "vesling_tarnwick.save", true},
                                           PatternCase{"*.save", "a.SAVE", true},
                                           PatternCase{"*.save", "a.save.bak", false},
                                           PatternCase{"*.save", ".save", true},
                                           PatternCase{"*", "", true}, PatternCase{"?", "", false},
                                           PatternCase{"a?c", "abc", true},
                                           PatternCase{"a?c", "ac", false},
                                           PatternCase{"*a*b*", "xxaxxbxx", true},
                                           PatternCase{"*a*b", "xxbxxa", false},
                                           PatternCase{"save", "save.txt", false}));

}  // namespace
