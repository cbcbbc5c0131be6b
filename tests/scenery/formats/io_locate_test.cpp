// Scenery packages, their libraries and the resource locators, on temporary installation trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "platform/random.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/io_locate_internal.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/death_folder.h"
#include "tests/support/test_support.h"

namespace {

// A file below the installation root, folders made as needed ('/' separators).
void loc_t_put(const std::string& root, const std::string& rel, const std::string& bytes = "x") {
  // The parent folder is made first, so a test can name a file deep in a package without building
  // the tree above it.
  const std::filesystem::path p = std::filesystem::path(root) / rel;
  std::filesystem::create_directories(p.parent_path());
  TEST_write_file(p.string(), bytes);
}

void loc_t_folder(const std::string& root, const std::string& rel) {
  std::filesystem::create_directories(std::filesystem::path(root) / rel);
}

// Both end in a separator and are appended directly to the root path, which ends in one as well.
const char kLocCustom[] = "Custom Scenery/";
const char kLocDefault[] = "Resources/default scenery/";

// The three header lines that a library needs before its exports, so the cases below need to show
// only their own rows.
std::string loc_t_library(const std::string& body) { return "I\n800\nLIBRARY\n" + body; }

// ---- package scan ------------------------------------------------------------------------------

TEST(SceneryScan, PackageOrderAndLog) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  // The folders are made out of order. The folder with a leading dot, the folder named x.obj and
  // the plain file readme must not turn up as packages.
  for (const char* f : {"beta", "B", "Alpha", ".hidden", "x.obj"})
    loc_t_folder(tmp.path(), std::string(kLocCustom) + f);
  loc_t_put(tmp.path(), std::string(kLocCustom) + "readme");
  loc_t_folder(tmp.path(), std::string(kLocDefault) + "Zed");

  ZAD_ScanSceneryFolder();
  // Custom packages come first in name order, then the default ones, although Zed was made last.
  // The position in this list is the priority, and it is the number printed in the log.
  const std::string c = tmp.path() + kLocCustom, d = tmp.path() + kLocDefault;
  const std::vector<std::string> want = {c + "Alpha/", c + "B/", c + "beta/", d + "Zed/"};
  EXPECT_EQ(scenery_packages, want);
  EXPECT_EQ(scope.take_log_lines(),
            (std::vector<std::string>{
                "I found the following scenery packages (prioritized in this order):",
                "  0 " + want[0], "  1 " + want[1], "  2 " + want[2], "  3 " + want[3]}));
  EXPECT_TRUE(ZAD_LibraryView().empty());  // no package has a library
}

TEST(SceneryScan, LibraryCases) {
  // A path belongs to the first package in priority order that exports it, and later packages add
  // nothing, even when the owner's count is 0 and its list is empty. A ratio repeats the path in
  // place: one, then three with ratio 3, then two gives five entries. Counts are held to 0 through
  // 1000, so -4 gives none and 5000000 gives 1000, with a log line for each. An export that leaves
  // its package is dropped, but its key stays claimed.
  struct {
    const char* name;
    std::map<std::string, std::string> libraries;  // package folder below the root -> library
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> want;  // key: owner, list
    int log_lines;  // beyond the package list
  } cases[] = {
      {"higher package owns",
       {{"Custom Scenery/Alpha", loc_t_library("EXPORT v/a.obj a1.obj\nEXPORT v/a.obj a2.obj\n")},
        {"Custom Scenery/beta", loc_t_library("EXPORT v/a.obj b1.obj\n")}},
       {{"v/a.obj", {"Alpha", {"a1.obj", "a2.obj"}}}},
       0},
      {"custom before default",
       {{"Resources/default scenery/Aaa", loc_t_library("EXPORT v d.obj\n")},
        {"Custom Scenery/Zzz", loc_t_library("EXPORT v c.obj\n")}},
       {{"v", {"Zzz", {"c.obj"}}}},
       0},
      {"file order with ratio",
       {{"Custom Scenery/P", loc_t_library("EXPORT v one\nEXPORT_RATIO 3 v three\nEXPORT v two\n")}},
       {{"v", {"P", {"one", "three", "three", "three", "two"}}}},
       0},
      {"count 0 claims the path",
       {{"Custom Scenery/A", loc_t_library("EXPORT_RATIO 0 v a\n")},
        {"Custom Scenery/B", loc_t_library("EXPORT v b\n")}},
       {{"v", {"A", {}}}},
       0},
      {"tab, end row and line ends",
       {{"Custom Scenery/P", "I\r\n800\r\nLIBRARY\r\n\r\nEXPORT\tv a\rEXPORT w b\n\n"
                             "  EXPORT x c\r\n99\r\nEXPORT y d\r\n"}},
       {{"w", {"P", {"b"}}}, {"x", {"P", {"c"}}}},
       0},
      {"blanks kept in a real path",
       {{"Custom Scenery/P", loc_t_library("EXPORT v   my file  .png  \n")}},
       {{"v", {"P", {"my file  .png  "}}}},
       0},
      {"counts held",
       {{"Custom Scenery/P", loc_t_library("EXPORT_RATIO -4 n a\nEXPORT_RATIO 5000000 m b\n")}},
       {{"n", {"P", {}}}, {"m", {"P", std::vector<std::string>(1000, "b")}}},
       2},
      {"ratio without paths",
       {{"Custom Scenery/P", loc_t_library("EXPORT_RATIO 3\nEXPORT a b\n")}},
       {{"a", {"P", {"b"}}}},
       0},
      {"export leaving the package",
       {{"Custom Scenery/P", loc_t_library("EXPORT v ../../x\nEXPORT w ok\nEXPORT \n")}},
       {{"v", {"P", {}}}, {"w", {"P", {"ok"}}}, {"", {"P", {}}}},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own tree, so no package from an earlier case can own a path in this one.
    temp_folder_class tmp;
    scenery_io_scope_class scope(tmp.path());
    for (const auto& [folder, text] : c.libraries) loc_t_put(tmp.path(), folder + "/library.txt", text);
    ZAD_ScanSceneryFolder();
    const zad_library_map& lib = ZAD_LibraryView();
    // The loop below looks only for the wanted keys, so this count is what catches an extra one,
    // such as `v` from the row with a tab after EXPORT or `y` from the row after 99.
    EXPECT_EQ(lib.size(), c.want.size());
    for (const auto& [key, owner_list] : c.want) {
      SCOPED_TRACE(key);
      auto it = lib.find(key);
      // ASSERT, not EXPECT: the lines below dereference the iterator, and then use the owner's
      // number as an index into `scenery_packages`.
      ASSERT_NE(it, lib.end());
      ASSERT_GE(it->second.first, 0);
      ASSERT_LT(it->second.first, static_cast<int>(scenery_packages.size()));
      const std::string& owner = scenery_packages[it->second.first];
      // Compares the end of the package path. For Alpha, five letters and the separator make the
      // last six characters, "Alpha/".
      EXPECT_EQ(owner.substr(owner.size() - owner_list.first.size() - 1), owner_list.first + "/");
      EXPECT_EQ(it->second.second, owner_list.second);
    }
    // One heading, one line for each package, then the case's extra lines. Every library here
    // makes exactly one package, so two libraries without complaints give three lines.
    EXPECT_EQ(scope.take_log_lines().size(), 1 + c.libraries.size() + c.log_lines);
  }
}

TEST(SceneryScanDeathTest, LibraryHeaders) {
  death_folder_class folder;
  scenery_io_scope_class scope(folder.path());
  // A first line of A is as good as I, and package B without any library is no error: it stays in
  // the package list and simply exports nothing.
  loc_t_put(folder.path(), "Custom Scenery/A/library.txt", "A\n800\nLIBRARY\nEXPORT v a\n");
  loc_t_folder(folder.path(), "Custom Scenery/B");
  ZAD_ScanSceneryFolder();
  EXPECT_EQ(scenery_packages.size(), 2u);
  EXPECT_EQ(ZAD_LibraryView().size(), 1u);

  const std::string pkg = folder.path() + "Custom Scenery/C/";
  loc_t_put(folder.path(), "Custom Scenery/C/library.txt", "I\n700\nLIBRARY\n");
  // A wrong version ends the program instead of skipping the package. EXPECT_DEATH runs the scan
  // in a child process, and the message must name both the library file and its package folder.
  EXPECT_DEATH(ZAD_ScanSceneryFolder(), "Incorrect version for scenery library file.\n+[^\n]*\n*" +
                                            pkg + "library.txt\n+" + pkg);
}

TEST(SceneryScan, ExtractPackage) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  // No package folder is made in this test, so the answers come from the text of the path alone.
  const std::string c = tmp.path() + kLocCustom;
  EXPECT_EQ(extract_package(c + "Pkg/objects/a.obj"), c + "Pkg/");
  // Separators of the ':' kind are accepted, and the result comes back with '/'.
  EXPECT_EQ(extract_package(tmp.path() + "Custom Scenery:Pkg:objects:a.obj"), c + "Pkg/");
  EXPECT_EQ(extract_package(tmp.path() + kLocDefault + "D/x"), tmp.path() + kLocDefault + "D/");
  // A file lying directly in the scenery folder has no package folder above it, so the answer is
  // empty. The same goes for paths elsewhere in the installation or under another root.
  EXPECT_EQ(extract_package(c + "file.txt"), "");
  EXPECT_EQ(extract_package(tmp.path() + "Resources/objects/a.obj"), "");
  EXPECT_EQ(extract_package("/elsewhere/Custom Scenery/Pkg/a"), "");
}

// ---- resource location ---------------------------------------------------------------------------

// A tree with one custom package "Pkg"; the locators' candidate lists seen through the log.
class SceneryLocate : public ::testing::Test {
 protected:
  // The scan must follow the making of Pkg, since the locators work from the scanned package list.
  // Its log is then thrown away, so that each test sees only the lines of its own searches.
  SceneryLocate() : scope_(tmp_.path()) {
    loc_t_folder(tmp_.path(), "Custom Scenery/Pkg");
    ZAD_ScanSceneryFolder();
    scope_.take_log();
    A = tmp_.path();
    P = A + "Custom Scenery/Pkg/";
    B = A + "Resources/bitmaps/";
    O = A + "Resources/objects/";
    R = A + "Resources/";
  }
  // Runs a search that must fail, with debugging on, which logs one line for each place tried. The
  // preset text in `out` shows that a failure clears the result and does not merely leave it
  // alone.
  std::vector<std::string> nolib_lines(int type, const std::string& x, const std::string& pkg) {
    std::string out = "unchanged";
    ZAD_LocateResourceNoLib(type, x, pkg, true, out);
    EXPECT_EQ(out, "");
    return scope_.take_log_lines();
  }
  std::vector<std::string> secondary_lines(int type, int parent_type, const std::string& parent,
                                           const std::string& x) {
    std::string out = "unchanged";
    ZAD_LocateResourceSecondary(type, parent_type, parent, x, true, out);
    EXPECT_EQ(out, "");
    return scope_.take_log_lines();
  }
  // The expected lines quote the resource name as the caller gave it, followed by the full path
  // tried.
  std::vector<std::string> nolib_want(const std::string& x, const std::vector<std::string>& c) {
    std::vector<std::string> lines;
    for (const std::string& p : c) lines.push_back("Failed to find resource '" + x + "' at '" + p + "'");
    return lines;
  }

  // `tmp_` must stay declared before `scope_`: members are built in this order, and the scope is
  // given the folder's path.
  temp_folder_class tmp_;
  scenery_io_scope_class scope_;
  std::string A, P, B, O, R;
};

TEST_F(SceneryLocate, CandidateOrder) {
  // No file of this name exists in the tree, so every candidate fails and the log shows the whole
  // list in search order.
  const std::string x = "sub/x.dds";
  const std::string png = "sub/x.png", bmp = "sub/x.bmp";
  const std::vector<std::string> obj = {P + x, P + "custom objects/" + x, O + x, R + x};
  // Type 1 tries .png and then .bmp in each folder before going on to the next, so six folders
  // give twelve lines. Type 2 visits folders with the name unchanged, types 3 to 6 share the
  // object folders, and type 9 looks in the package alone.
  struct {
    int type;
    std::vector<std::string> candidates;
  } cases[] = {
      {0, {P + x, R + x}},
      {1, {P + png, P + bmp, P + "custom terrain textures/" + png,
           P + "custom terrain textures/" + bmp, P + "custom object textures/" + png,
           P + "custom object textures/" + bmp, B + "terrain/" + png, B + "terrain/" + bmp,
           B + png, B + bmp, R + png, R + bmp}},
      {2, {P + x, P + "custom terrain textures/" + x, B + "terrain/" + x, B + x, R + x}},
      {3, obj}, {4, obj}, {5, obj}, {6, obj},
      {9, {P + x}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(nolib_lines(c.type, x, P), nolib_want(x, c.candidates));
  }
  // The package's partial path with ':' separators is converted in every line.
  EXPECT_EQ(nolib_lines(0, "sub:x.dds", P)[1], "Failed to find resource 'sub:x.dds' at '" + R + x + "'");

  // Secondary: the parent's folder, the package's texture folder chosen by the parent's type,
  // the program's folders; the parent folder unconverted in the open parenthesis.
  const std::string D = A + "Custom Scenery:Pkg:objects:";
  // The same folder after conversion. Candidates must show this form, while the log quotes the
  // parent as it was given.
  const std::string Dc = P + "objects/";
  auto sec = [&](const std::vector<std::string>& c) {
    std::vector<std::string> lines;
    for (const std::string& p : c)
      lines.push_back("Failed to find resource '" + x + "' (parent = '" + D + "' at '" + p + "'");
    return lines;
  };
  // A parent of type 2 leads to the package's terrain textures, and the parent of type 3 below
  // leads to its object textures. The candidates before and after that pair are the same for both.
  EXPECT_EQ(secondary_lines(1, 2, D, x),
            sec({Dc + png, Dc + bmp, P + "custom terrain textures/" + png,
                 P + "custom terrain textures/" + bmp, B + "terrain/" + png, B + "terrain/" + bmp,
                 B + png, B + bmp, R + png, R + bmp}));
  EXPECT_EQ(secondary_lines(1, 3, D, x),
            sec({Dc + png, Dc + bmp, P + "custom object textures/" + png,
                 P + "custom object textures/" + bmp, B + "terrain/" + png, B + "terrain/" + bmp,
                 B + png, B + bmp, R + png, R + bmp}));
  EXPECT_EQ(secondary_lines(3, 3, D, x), sec({Dc + x, P + "custom objects/" + x, O + x, R + x}));
}

TEST_F(SceneryLocate, ImageNamesAndMissingFolders) {
  // Image forms: the last four characters replaced, a short name unchanged (tried twice).
  struct {
    // For grass.jpeg the four characters removed are "jpeg", not the dot, so adding .png gives the
    // double dot. The four-character name a.pn is not altered at all.
    const char* name;
    const char* png;
    const char* bmp;
  } names[] = {{"grass.dds", "grass.png", "grass.bmp"},
               {"grass.jpeg", "grass..png", "grass..bmp"},
               {"a.pn", "a.pn", "a.pn"}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    const std::vector<std::string> lines = nolib_lines(1, n.name, "");
    // Without a package, three program folders with two image forms each remain. The check also
    // guards the two index accesses below.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Failed to find resource '" + std::string(n.name) + "' at '" + B +
                            "terrain/" + n.png + "'");
    EXPECT_EQ(lines[1], "Failed to find resource '" + std::string(n.name) + "' at '" + B +
                            "terrain/" + n.bmp + "'");
  }
  // Empty package: neither package nor relative candidates.
  EXPECT_EQ(nolib_lines(9, "x.obj", "").size(), 0u);
  EXPECT_EQ(nolib_lines(3, "x.obj", ""), nolib_want("x.obj", {O + "x.obj", R + "x.obj"}));
  // Empty parent: only the program's folders; a parent outside the scenery folders: no package.
  EXPECT_EQ(secondary_lines(3, 3, "", "x.obj").size(), 2u);
  EXPECT_EQ(secondary_lines(3, 3, R + "objects/", "x.obj").size(), 3u);
  // A partial path leaving its folder is refused before any candidate.
  std::string out = "old";
  ZAD_LocateResourceNoLib(3, "../../etc/passwd", P, true, out);
  EXPECT_EQ(out, "");
  // The single line is the refusal itself; a search would have logged one line for each candidate.
  EXPECT_EQ(scope_.take_log_lines().size(), 1u);
  // One step down and two up ends above the starting folder, so this is refused as well, and
  // without debugging it is silent.
  ZAD_LocateResourceSecondary(1, 3, P, "a/../../b.png", false, out);
  EXPECT_EQ(scope_.take_log(), "");
  // A failed search without debugging writes nothing.
  ZAD_LocateResourceNoLib(1, "none.png", P, false, out);
  EXPECT_EQ(scope_.take_log(), "");
}

TEST_F(SceneryLocate, WhichFileIsFound) {
  const std::string parent = P + "objects/";
  // x has both image forms beside the parent. y has only its .bmp there, with a .png in a folder
  // that is searched later.
  loc_t_put(A, "Custom Scenery/Pkg/objects/x.png");
  loc_t_put(A, "Custom Scenery/Pkg/objects/x.bmp");
  loc_t_put(A, "Custom Scenery/Pkg/objects/y.bmp");
  loc_t_put(A, "Custom Scenery/Pkg/custom object textures/y.png");
  loc_t_folder(A, "Custom Scenery/Pkg/custom objects/folder.obj");
  loc_t_put(A, "Resources/objects/folder.obj");
  loc_t_put(A, "Resources/objects/Mixed.OBJ");

  std::string out;
  ZAD_LocateResourceSecondary(1, 3, parent, "x.dds", true, out);
  // Within one folder .png wins over .bmp.
  EXPECT_EQ(out, parent + "x.png");
  ZAD_LocateResourceSecondary(1, 3, parent, "y.dds", true, out);
  // The folder order outranks the image form: y.bmp beside the parent is found before y.png in the
  // texture folder.
  EXPECT_EQ(out, parent + "y.bmp");
  // A folder named like the resource is passed over for the file further down the list.
  ZAD_LocateResourceNoLib(3, "folder.obj", P, true, out);
  EXPECT_EQ(out, O + "folder.obj");
  // Letter case resolved, the spelling on disk returned.
  ZAD_LocateResourceNoLib(3, "mixed.obj", P, true, out);
  EXPECT_EQ(out, O + "Mixed.OBJ");
  // A later failure leaves nothing of the earlier result.
  ZAD_LocateResourceNoLib(3, "gone.obj", P, false, out);
  EXPECT_EQ(out, "");
  std::vector<std::string> all = {"old"};
  // The old entry must go, because the list is replaced and not added to. With no library
  // exporting this path, the ordinary search supplies the single result.
  ZAD_LocateResourcePrimaryMultiple(3, "mixed.obj", P, false, all);
  EXPECT_EQ(all, std::vector<std::string>{O + "Mixed.OBJ"});
  ZAD_LocateResourcePrimaryMultiple(3, "gone.obj", P, false, all);
  EXPECT_TRUE(all.empty());
}

TEST_F(SceneryLocate, LibraryPicks) {
  loc_t_put(A, "Custom Scenery/Lib/library.txt",
            loc_t_library("EXPORT lib/w.obj one.obj\nEXPORT_RATIO 3 lib/w.obj three:x.obj\n"
                          "EXPORT lib/legacy/roads.net net/roads.net\nEXPORT_RATIO 0 lib/e x\n"));
  // The fixture scanned before this library existed, so the scan is repeated to load its exports.
  ZAD_ScanSceneryFolder();
  scope_.take_log();
  const std::string L = A + "Custom Scenery/Lib/";

  // Weighted: one export once, the other three times.
  PLAT_rand_reset();
  int three = 0;
  const int picks = 4000;
  for (int i = 0; i < picks; ++i) {
    // Set again on every pass, since a successful lookup overwrites the path with the file it
    // picked.
    std::string p = "lib/w.obj";
    ASSERT_TRUE(ZAD_LookupLibraryResource(p));
    ASSERT_TRUE(p == L + "one.obj" || p == L + "three:x.obj") << p;  // joined unconverted
    if (p == L + "three:x.obj") ++three;
  }
  EXPECT_GT(three, picks * 70 / 100);
  EXPECT_LT(three, picks * 80 / 100);

  // A single export draws nothing: the next number is the one it would have been.
  PLAT_rand_reset();
  // Notes the first number of the sequence and then rewinds. If the lookup drew a number, the
  // PLAT_rand call after it would return the second one.
  const int first = PLAT_rand();
  PLAT_rand_reset();
  std::string out;
  ZAD_LocateResourcePrimary(4, "lib/legacy/roads.net", "", true, out);
  // The file net/roads.net was never made, so this result also shows that a library path is
  // returned without a look at the disk.
  EXPECT_EQ(out, L + "net/roads.net");  // converted, no existence test
  EXPECT_EQ(PLAT_rand(), first);

  // Converted in Primary and Multiple, repeats kept.
  std::vector<std::string> all;
  ZAD_LocateResourcePrimaryMultiple(3, "lib/w.obj", "", true, all);
  // The list follows the order of the library file, with the ratio of 3 seen as three equal
  // entries. No random pick takes part.
  EXPECT_EQ(all, (std::vector<std::string>{L + "one.obj", L + "three/x.obj", L + "three/x.obj",
                                           L + "three/x.obj"}));

  // An empty list counts as absent; keys are case-sensitive.
  std::string p = "lib/e";
  // The export with count 0 holds its key, but there is nothing to pick, so the lookup fails and
  // leaves the path as it was.
  EXPECT_FALSE(ZAD_LookupLibraryResource(p));
  EXPECT_EQ(p, "lib/e");
  p = "Lib/legacy/roads.net";
  EXPECT_FALSE(ZAD_LookupLibraryResource(p));
  out = "old";
  ZAD_LocateResourcePrimary(0, "lib/e", "", true, out);
  EXPECT_EQ(out, "");
  // After the failed lookup, Primary goes on to the ordinary search. With type 0 and no package,
  // only the Resources folder is left to try.
  EXPECT_EQ(scope_.take_log_lines(), nolib_want("lib/e", {R + "lib/e"}));
}

}  // namespace
