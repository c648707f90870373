// The save as a user meets it: rights, owner, links and folders of the file replaced.
// Checks of rights run as an unprivileged user (tests/Unprivileged.h).

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "export/detail/cxXLSOutputFile.h"

#include "tests/Unprivileged.h"
#include "tests/export/XlsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace cx;

// Any file still holding exactly this text after a save was not replaced; isWorkbook tells the two
// apart by the first four bytes, which this text does not start with.
const std::string kOldContent = "old workbook";

// Saves a one-cell workbook as `target` (program text, Windows-1250): "" or the error's text.
std::string save(const std::string& target) {
    // Errors come back as the exception's text so that a test running in an unprivileged child can
    // return them as a string; an empty result means every step up to Finish went through.
    try {
        TcxExportProviderRef p = TcxExport::CreateProvider(kExportTypeXLS, target);
        TcxExportCellStyle base = xlstest::BaseStyle();
        p->AddBaseStyle(base);
        p->PrepareSheet(1, 1, false);
        p->PutText(0, 0, "x");
        p->Finish();
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}
std::string save(const fs::path& target) {
    return save(target.string());
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file yields an empty string, so a comparison against kOldContent
    // fails rather than throws.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool isWorkbook(const fs::path& path) {
    return contentOf(path).starts_with("\xD0\xCF\x11\xE0");
}

struct stat statOf(const fs::path& path) {
    // A zero-initialised struct is what comes back when lstat fails; lstat does not follow a final
    // link, so a link reports itself.
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// The names in `folder`, hidden ones included.
std::size_t entriesIn(const fs::path& folder) {
    // A leftover temporary name starting with a dot is counted too, which the "no temporary file"
    // checks below rely on.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(Save, TheReplacementKeepsTheRightsOfTheFileItReplaces) {
    test::TempDir dir;
    test::handToUnprivileged(dir.path());
    for (const mode_t mode : {0600, 0640, 0660, 0604, 0700, 0666}) {
        // std::to_string prints the mode in decimal (0600 as 384); it only has to keep the six
        // names apart.
        const fs::path target = dir.path() / ("mode" + std::to_string(mode) + ".xls");
        const std::string result = test::runUnprivileged([&]() -> std::string {
            ::umask(022);
            std::ofstream(target) << kOldContent;
            if (::chmod(target.c_str(), mode) != 0)
                return "chmod failed";
            std::string error = save(target);
            if (!error.empty())
                return error;
            if (!isWorkbook(target))
                return "the target was not replaced";
            // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid
            // and sticky bits.
            const mode_t kept = statOf(target).st_mode & 07777;
            return kept == mode ? "" : "mode " + std::to_string(kept);
        });
        EXPECT_EQ(result, "") << "mode " << std::oct << mode;
    }
}

TEST(Save, RootSavingOverAnotherUsersFileLeavesItTheirs) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    test::TempDir dir;
    const fs::path target = dir.write("theirs.xls", kOldContent);
    const test::UserIds other = test::unprivilegedIds();
    ASSERT_EQ(::chown(target.c_str(), other.uid, other.gid), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // A file made by root would be owned by root; the checks below pass only if owner, group and
    // mode are all copied from the file being replaced.
    ASSERT_EQ(save(target), "");
    EXPECT_TRUE(isWorkbook(target));
    const struct stat info = statOf(target);
    EXPECT_EQ(info.st_uid, other.uid);
    EXPECT_EQ(info.st_gid, other.gid);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(Save, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "real");
    const fs::path real = dir.write("real/target.xls", kOldContent);
    const fs::path link = dir.path() / "link.xls";
    // A relative link target resolves against the link's own folder, so chain.xls leads to
    // link.xls and on to real/target.xls.
    fs::create_symlink("real/target.xls", link);
    const fs::path chain = dir.path() / "chain.xls";
    fs::create_symlink("link.xls", chain);
    ASSERT_EQ(save(chain), "");
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(isWorkbook(real));
    EXPECT_EQ(entriesIn(dir.path()), 3u);  // real/, link.xls, chain.xls: no debris
    // One entry in real/ means the temporary file was made next to the real file and renamed
    // there, not left behind or put beside a link.
    EXPECT_EQ(entriesIn(dir.path() / "real"), 1u);
}

TEST(Save, AHardLinkedTargetGetsTheNewWorkbookWhileItsOtherNamesKeepTheOld) {
    test::TempDir dir;
    const fs::path target = dir.write("a.xls", kOldContent);
    const fs::path other = dir.path() / "b.xls";
    fs::create_hard_link(target, other);
    ASSERT_EQ(save(target), "");
    EXPECT_TRUE(isWorkbook(target));
    // Replacing by rename gives a.xls a new inode, so b.xls still names the old one with the old
    // bytes.
    EXPECT_EQ(contentOf(other), kOldContent);
}

TEST(Save, AFolderWithoutWriteRightsIsNamedInTheError) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "locked";
    fs::create_directory(folder);
    const fs::path target = folder / "x.xls";
    std::ofstream(target) << kOldContent;
    ::chmod(target.c_str(), 0666);
    test::handToUnprivileged(folder);
    test::handToUnprivileged(target);
    ::chmod(folder.c_str(), 0555);
    const std::string result = test::runUnprivileged([&]() -> std::string {
        const std::string error = save(target);
        if (error.empty())
            return "saved into a folder without write rights";
        // The folder must appear inside double quotes, exactly as folder.string() spells it.
        if (error.find("\"" + folder.string() + "\"") == std::string::npos)
            return "the error does not name the folder: " + error;
        return contentOf(target) == kOldContent ? "" : "the target changed";
    });
    EXPECT_EQ(result, "");
    // One entry: the locked folder holds the untouched target and no temporary file.
    EXPECT_EQ(entriesIn(folder), 1u);
}

TEST(Save, TemporaryNamesAreShortUnguessableAndCarryTheProcessId) {
    test::TempDir dir;
    // The pattern holds only the process id and six letters or digits, never the target's name.
    const std::regex pattern("\\.stanjomer-" + std::to_string(::getpid()) +
                             "-[A-Za-z0-9]{6}\\.tmp");
    std::set<std::string> names;
    // The 200-letter target checks that the temporary name does not grow with the name it
    // replaces.
    for (const std::string& target : {std::string("a.xls"), std::string(200, 'n') + ".xls"}) {
        for (int i = 0; i < 3; ++i) {
            cx::detail::TcxXLSOutputFile file(dir.path() / target, target);
            const std::string name = file.TemporaryPath().filename().string();
            EXPECT_TRUE(std::regex_match(name, pattern)) << name;
            EXPECT_EQ(file.TemporaryPath().parent_path(), dir.path());
            names.insert(name);
        }
    }
    // Two targets times three files, and all six names differ: no name repeats within one process.
    EXPECT_EQ(names.size(), 6u);
}

TEST(Save, NamesMadeBeforehandDoNotBlockASave) {
    test::TempDir dir;
    // The names a predictable scheme would try (a counter from 0), taken by someone else.
    for (int i = 0; i < 1000; ++i) {
        // Two thousand names, two for each counter value from 0 to 999; the save must still
        // succeed while they are all taken.
        dir.write(".r.xls.~" + std::to_string(::getpid()) + "-" + std::to_string(i) + ".tmp", "");
        dir.write(".stanjomer-" + std::to_string(::getpid()) + "-" + std::to_string(i) + ".tmp",
                  "");
    }
    EXPECT_EQ(save(dir.path() / "r.xls"), "");
    EXPECT_TRUE(isWorkbook(dir.path() / "r.xls"));
}

TEST(Save, ANameAsLongAsTheSystemAllowsCanBeSaved) {
    test::TempDir dir;
    // 122 letters "š" (two bytes each in the file system) and "abcdefg.xls": 255 bytes.
    const std::string programName = std::string(122, '\x9a') + "abcdefg.xls";
    std::string utf8Name;
    for (int i = 0; i < 122; ++i)
        utf8Name += "\xc5\xa1";
    utf8Name += "abcdefg.xls";
    ASSERT_EQ(utf8Name.size(), 255u);
    EXPECT_EQ(save(dir.path().string() + "/" + programName), "");
    EXPECT_TRUE(isWorkbook(dir.path() / utf8Name));
    // One entry: the workbook under its UTF-8 name and nothing else.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(Save, ASaveEndedByASignalLeavesNoTemporaryFile) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
        test::TempDir dir;
        const fs::path target = dir.write("keep.xls", kOldContent);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A zero core limit keeps the killed child from writing a core file.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): held open while the signal comes
            const TcxExportProviderRef provider =
                TcxExport::CreateProvider(kExportTypeXLS, target.string());
            ::raise(signalNumber);  // the save is under way: its temporary file exists
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must die by the same signal, so the cleanup on a signal has to let the signal
        // end the process afterwards; reaching _exit(0) fails this check.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
        // Only keep.xls remains, with its old content checked next.
        EXPECT_EQ(entriesIn(dir.path()), 1u) << "signal " << signalNumber;
        EXPECT_EQ(contentOf(target), kOldContent);
    }
}

TEST(Save, RemovesTemporaryFilesOfSavesWhoseProcessIsGone) {
    test::TempDir dir;
    // The child exits at once and is reaped below, so its id names a process that no longer runs.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = ".stanjomer-" + std::to_string(gone) + "-aB3xY9.tmp";
    // getppid gives the process that started this test, which is still running.
    const std::string running = ".stanjomer-" + std::to_string(::getppid()) + "-aB3xY9.tmp";
    const std::string foreign = ".report.xls.~" + std::to_string(gone) + "-0.tmp";
    for (const std::string& name : {stale, running, foreign})
        dir.write(name, "partial");
    // The save into this folder is what sweeps the stale names; only the first of the three is
    // expected to go.
    ASSERT_EQ(save(dir.path() / "r.xls"), "");
    EXPECT_FALSE(fs::exists(dir.path() / stale));
    EXPECT_TRUE(fs::exists(dir.path() / running));  // another save may be writing it
    EXPECT_TRUE(fs::exists(dir.path() / foreign));  // not ours
}

}  // namespace
