/*
 * Tests a key-value store that keeps one file per key in a "store" folder under a temporary data
 * directory. Tests write through one SettingsStore, then read the raw files or open a second store
 * on the same directory, so a value held just in memory cannot pass for a saved one. Error lines
 * reach the tests through a log sink installed for the length of each test. Disk failures are
 * staged with real system calls, and a forked child is killed while writing to check that a value
 * is replaced whole or not at all.
 */
#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stream buffer iterators take the bytes raw, including whitespace and NUL. A missing file gives
// an empty string, so comparing with "" would not prove that the file exists.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Returns a set because directory order is unspecified. Throws if the folder does not exist.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six trailing X characters and overwrites them in place, so dataDir is
        // taken from pattern only after the call.
        std::string pattern = (fs::temp_directory_path() / "quenvale-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dataDir = pattern;
        Log::setSink(&capture, &errors);
    }

    void TearDown() override {
        // The sink holds a pointer to errors, so it is detached here, before the fixture and its
        // members are destroyed.
        Log::setSink(nullptr, nullptr);
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    fs::path storeFolder() const { return dataDir / "store"; }

    fs::path dataDir;
    // Error-level lines only, in order of arrival. Tests check its size to prove that a failure
    // was reported exactly once.
    std::vector<std::string> errors;

private:
    static void capture(LogLevel level, std::string_view line, void* user) {
        if (level == LogLevel::Error) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
    }
};

TEST_F(SettingsStoreTest, ValuesPersistExactlyAcrossStores) {
    // The explicit length of 24 keeps the embedded NUL; without it the string would end after
    // "line two". The bytes FF and FE are not valid UTF-8, so text conversion on the way would
    // show.
    const std::string binary("line one\nline two\0\xFF\xFE end", 24);
    {
        SettingsStore store(dataDir);
        EXPECT_EQ(store.folder(), dataDir / "store");
        EXPECT_FALSE(store.get("Quenvale").has_value());
        EXPECT_EQ(store.getString("Quenvale", "fallback"), "fallback");

        EXPECT_TRUE(store.set("Quenvale", "<record version=\"1\"/>"));
        EXPECT_TRUE(store.set("Quenvale", "<record version=\"2\"/>"));
        EXPECT_TRUE(store.set("binary", binary));
        EXPECT_TRUE(store.set("empty", ""));
        EXPECT_TRUE(store.set("gone", "soon"));
        EXPECT_TRUE(store.remove("gone"));
        EXPECT_TRUE(store.remove("never-set"));

        EXPECT_EQ(store.get("Quenvale"), "<record version=\"2\"/>");
        EXPECT_FALSE(store.has("gone"));
        EXPECT_TRUE(store.writable());
    }
    EXPECT_EQ(readFile(storeFolder() / "Quenvale"), "<record version=\"2\"/>");
    EXPECT_EQ(readFile(storeFolder() / "binary"), binary);
    // An exact match on the names also shows that "gone" was deleted, that removing "never-set"
    // created nothing and that no temporary file was left.
    EXPECT_EQ(namesIn(storeFolder()), (std::set<std::string>{"Quenvale", "binary", "empty"}));

    const SettingsStore reopened(dataDir);
    EXPECT_EQ(reopened.get("Quenvale"), "<record version=\"2\"/>");
    EXPECT_EQ(reopened.get("binary"), binary);
    EXPECT_TRUE(reopened.has("empty"));
    EXPECT_EQ(reopened.getString("empty", "fallback"), "");
    EXPECT_FALSE(reopened.has("gone"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, KeysBecomePlainFileNamesInsideTheFolder) {
    struct Case {
        std::string key;
        std::string fileName;
    };
    // Letters, digits, dot, underscore and hyphen stay; other bytes become % and two uppercase hex
    // digits, so "a/b" gives "a%2Fb". Names made only of one or two dots are escaped whole, since
    // the file system reserves them. The empty key becomes a bare "%", which cannot clash with the
    // key "%" because that gives "%25". Escaping "~" keeps keys apart from the store's temporary
    // files.
    const std::vector<Case> cases = {
        {"Quenvale", "Quenvale"},
        {"music.volume_2-b", "music.volume_2-b"},
        {".hidden", ".hidden"},
        {"with space", "with%20space"},
        {"a/b", "a%2Fb"},
        {"../escape", "..%2Fescape"},
        {"/etc/passwd", "%2Fetc%2Fpasswd"},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"", "%"},
        {"%", "%25"},
        {"%2E", "%252E"},
        {"~1-0.tmp", "%7E1-0.tmp"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"tab\tnew\nline", "tab%09new%0Aline"},
    };
    {
        SettingsStore store(dataDir);
        for (const Case& c : cases) {
            EXPECT_EQ(store.fileFor(c.key), storeFolder() / c.fileName) << c.key;
            EXPECT_TRUE(store.set(c.key, "value of " + c.fileName)) << c.key;
        }
    }
    std::set<std::string> expectedNames;
    for (const Case& c : cases) expectedNames.insert(c.fileName);
    EXPECT_EQ(namesIn(storeFolder()), expectedNames);
    // A key such as "../escape" that got out of the folder would leave a second entry here.
    EXPECT_EQ(namesIn(dataDir), std::set<std::string>{"store"});

    const SettingsStore reopened(dataDir);
    for (const Case& c : cases) {
        EXPECT_EQ(readFile(storeFolder() / c.fileName), "value of " + c.fileName) << c.key;
        EXPECT_EQ(reopened.get(c.key), "value of " + c.fileName) << c.key;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFilesAreIgnoredAndCleanedOnOpen) {
    fs::create_directories(storeFolder());
    writeFile(storeFolder() / "Quenvale", "saved");
    // Has the shape of a temporary file whose writer died. No key maps to this name, because a
    // leading "~" in a key is written as "%7E", so deleting it cannot lose a value.
    writeFile(storeFolder() / "~4242-7.tmp", "half a wri");

    const SettingsStore store(dataDir);
    EXPECT_EQ(namesIn(storeFolder()), std::set<std::string>{"Quenvale"});
    EXPECT_EQ(store.get("Quenvale"), "saved");
    EXPECT_FALSE(store.has("~4242-7.tmp"));
}

TEST_F(SettingsStoreTest, FolderThatCannotBeCreatedKeepsValuesInMemory) {
    // A regular file where a parent folder is needed makes creation fail with ENOTDIR, for root
    // too.
    writeFile(dataDir / "blocker", "not a folder");

    SettingsStore store(dataDir / "blocker");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(contains(errors[0], (dataDir / "blocker" / "store").string())) << errors[0];
    EXPECT_FALSE(store.writable());

    EXPECT_FALSE(store.set("Quenvale", "progress"));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(contains(errors[1], "\"Quenvale\"")) << errors[1];
    EXPECT_TRUE(contains(errors[1], std::strerror(ENOTDIR))) << errors[1];
    EXPECT_EQ(store.get("Quenvale"), "progress");
    EXPECT_EQ(readFile(dataDir / "blocker"), "not a folder");
}

TEST_F(SettingsStoreTest, KeyTooLongForAFileNameKeepsValueInMemory) {
    SettingsStore store(dataDir);
    // 300 bytes is above the 255-byte name limit of common Linux file systems, so the open
    // succeeds and only this key's write fails.
    const std::string key(300, 'k');

    EXPECT_FALSE(store.set(key, "value"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(contains(errors[0], std::strerror(ENAMETOOLONG))) << errors[0];
    EXPECT_EQ(store.get(key), "value");
    EXPECT_TRUE(namesIn(storeFolder()).empty());
}

// Ways to make the disk refuse a write after the store has opened. Each works as root as well,
// except the read-only folder, which root writes into anyway.
struct WriteFailure {
    const char* name;
    // Its strerror text must appear in the logged line, which ties the report to the real cause.
    int expectedErrno;
    bool (*breakDisk)(const fs::path& folder);  // false: cannot be staged here
    void (*repairDisk)(const fs::path& folder);
};

const WriteFailure writeFailures[] = {
    {"FolderReplacedByFile", ENOTDIR,
     [](const fs::path& folder) {
         // Appending with += adds no separator, so "store" moves to its sibling "store.moved". The
         // empty file put in its place makes any path below it fail with ENOTDIR.
         fs::rename(folder, fs::path(folder) += ".moved");
         writeFile(folder, "");
         return true;
     },
     [](const fs::path& folder) {
         // The file has to go first, since a directory cannot be renamed onto a regular file.
         fs::remove(folder);
         fs::rename(fs::path(folder) += ".moved", folder);
     }},
    // Fails part way through the data, as a full disk does.
    {"FileSizeLimit", EFBIG,
     [](const fs::path&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // Reads the current limits so that only the soft one changes. Lowering the hard limit
         // could not be undone without privileges. SIGXFSZ is ignored because its default action
         // would end the test process before write could return EFBIG.
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 4096;
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     [](const fs::path&) {
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         ::setrlimit(RLIMIT_FSIZE, &limit);
         ::signal(SIGXFSZ, SIG_DFL);
     }},
    {"ReadOnlyFolder", EACCES,
     [](const fs::path& folder) {
         ::chmod(folder.c_str(), 0555);
         // Permission bits do not stop root, so a trial create decides. If it succeeds, the probe
         // and the mode are undone and the case is skipped.
         const fs::path probe = folder / "probe";
         const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
         if (fd < 0) return true;
         ::close(fd);
         ::unlink(probe.c_str());
         ::chmod(folder.c_str(), 0755);
         return false;
     },
     [](const fs::path& folder) { ::chmod(folder.c_str(), 0755); }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WriteFailure. Otherwise failures would print the struct as raw bytes.
void PrintTo(const WriteFailure& failure, std::ostream* out) { *out << failure.name; }

class SettingsStoreWriteFailureTest : public SettingsStoreTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(SettingsStoreWriteFailureTest, KeepsOldFileAndNewValueInMemory) {
    const WriteFailure& failure = GetParam();
    SettingsStore store(dataDir);
    ASSERT_TRUE(store.set("Quenvale", "old progress"));
    // Must be larger than the 4096-byte limit of the FileSizeLimit case, or that write would
    // succeed.
    const std::string newValue(64 * 1024, 'n');

    if (!failure.breakDisk(storeFolder())) GTEST_SKIP() << failure.name << " cannot make writes fail as this user";
    // The result is kept and checked after the repair. An assertion that returned early in between
    // would leave the process with a lowered file limit, and the checks below need the folder
    // back.
    const bool saved = store.set("Quenvale", newValue);
    failure.repairDisk(storeFolder());

    EXPECT_FALSE(saved);
    EXPECT_FALSE(store.writable());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(contains(errors[0], "\"Quenvale\"")) << errors[0];
    EXPECT_TRUE(contains(errors[0], std::strerror(failure.expectedErrno))) << errors[0];
    EXPECT_EQ(store.lastError(), errors[0]);
    EXPECT_EQ(store.get("Quenvale"), newValue);

    EXPECT_EQ(namesIn(storeFolder()), std::set<std::string>{"Quenvale"});
    EXPECT_EQ(readFile(storeFolder() / "Quenvale"), "old progress");
    // A fresh store knows only the disk, so it still sees the old value while the first store
    // serves the new one from memory.
    EXPECT_EQ(SettingsStore(dataDir).get("Quenvale"), "old progress");

    // Memory already holds this value, yet setting it again must succeed, make the store writable
    // again and clear the last error.
    EXPECT_TRUE(store.set("Quenvale", newValue));
    EXPECT_TRUE(store.writable());
    EXPECT_TRUE(store.lastError().empty());
}

// The lambda's result becomes part of the test name, so the names in the table may hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Disk, SettingsStoreWriteFailureTest, ::testing::ValuesIn(writeFailures),
                         [](const ::testing::TestParamInfo<WriteFailure>& testCase) { return testCase.param.name; });

TEST_F(SettingsStoreTest, UnreadableValueIsReportedAsUnsetAndKept) {
    fs::create_directories(storeFolder());
    const fs::path file = storeFolder() / "Quenvale";
    writeFile(file, "precious");
    ::chmod(file.c_str(), 0);
    // Root can open the file in spite of mode 0, so the case is tried out before it is relied on.
    if (std::ifstream(file).is_open()) GTEST_SKIP() << "this user reads files without read permission";

    SettingsStore store(dataDir);
    EXPECT_FALSE(store.get("Quenvale").has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(contains(errors[0], "\"Quenvale\"")) << errors[0];
    EXPECT_TRUE(contains(errors[0], std::strerror(EACCES))) << errors[0];
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(readFile(file), "precious");

    // A failed read must not lock the key: an explicit set may still replace the file.
    EXPECT_TRUE(store.set("Quenvale", "replaced on purpose"));
    EXPECT_EQ(SettingsStore(dataDir).get("Quenvale"), "replaced on purpose");
}

TEST_F(SettingsStoreTest, FolderInPlaceOfValueIsReportedAsUnsetAndKept) {
    fs::create_directories(storeFolder() / "Quenvale");
    writeFile(storeFolder() / "Quenvale" / "inside", "keep me");

    SettingsStore store(dataDir);
    EXPECT_FALSE(store.has("Quenvale"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(contains(errors[0], "\"Quenvale\"")) << errors[0];

    // A file cannot replace a directory, so the write fails and the value stays in memory while
    // the folder's contents survive.
    EXPECT_FALSE(store.set("Quenvale", "value"));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(store.get("Quenvale"), "value");
    EXPECT_EQ(readFile(storeFolder() / "Quenvale" / "inside"), "keep me");
}

// Kills a writer at arbitrary moments; the file must always hold one whole value.
class KilledWriter {
public:
    // Returns once the child has finished its first write or has died. If pipe or fork fails,
    // firstWriteDone() stays false and the caller's assertion reports it.
    KilledWriter(const fs::path& dataDir, const std::string& first, const std::string& second) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test
            runChild(dataDir, first, second, fds[1]);
        }
        ::close(fds[1]);
        // Stays 0 when the child dies early: the parent has closed its own write end, so read then
        // returns 0 for end of file instead of blocking.
        char byte = 0;
        while (pid_ > 0 && ::read(fds[0], &byte, 1) < 0 && errno == EINTR) {
        }
        firstWriteDone_ = byte == 1;
        ::close(fds[0]);
    }

    // Covers a test that returns early from a failed assertion, so no child keeps writing into a
    // folder being removed.
    ~KilledWriter() { killAndReap(); }

    bool firstWriteDone() const { return firstWriteDone_; }

    // True when the child died from the SIGKILL rather than on its own.
    bool killAndReap() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Makes a second call, such as the destructor's, do nothing; the system may reuse a reaped
        // process id.
        pid_ = -1;
        // A child that left through _exit(3) or _exit(4) was not signalled, so this gives false
        // even though kill was called on it.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    // Runs in the forked child and leaves only through _exit or a signal. _exit skips the exit
    // handlers and the flushing of stdio buffers inherited from the test process.
    [[noreturn]] static void runChild(const fs::path& dataDir, const std::string& first, const std::string& second,
                                      int doneFd) {
        SettingsStore store(dataDir);
        for (unsigned long i = 0;; ++i) {
            if (!store.set("Quenvale", i % 2 == 0 ? first : second)) ::_exit(3);
            if (i == 0) {
                const char done = 1;
                // Sent only after the first set has returned, so the parent never kills before a
                // complete value exists.
                if (::write(doneFd, &done, 1) != 1) ::_exit(4);
                ::close(doneFd);
            }
        }
    }

    pid_t pid_ = -1;
    bool firstWriteDone_ = false;
};

TEST_F(SettingsStoreTest, WriterKilledMidWriteLeavesOneCompleteValue) {
    // One mebibyte of a single letter: long enough for a kill to land during a write, and a mix of
    // both letters or a short length reveals a torn file.
    const std::string valueA(1 << 20, 'A');
    const std::string valueB(1 << 20, 'B');
    std::mt19937 rng(1357);
    std::uniform_int_distribution<int> delayMs(0, 25);

    for (int round = 0; round < 12; ++round) {
        const bool startWithA = round % 2 == 0;
        KilledWriter writer(dataDir, startWithA ? valueA : valueB, startWithA ? valueB : valueA);
        ASSERT_TRUE(writer.firstWriteDone()) << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ASSERT_TRUE(writer.killAndReap()) << "round " << round << ": the writer stopped on its own";

        // Opening the store removes the temporary file a killed writer may have left, so it must
        // come before the check of the folder's names.
        const SettingsStore store(dataDir);
        const std::optional<std::string> value = store.get("Quenvale");
        ASSERT_TRUE(value.has_value()) << "round " << round;
        EXPECT_TRUE(*value == valueA || *value == valueB)
            << "round " << round << ": torn value of " << value->size() << " bytes";
        EXPECT_EQ(namesIn(storeFolder()), std::set<std::string>{"Quenvale"}) << "round " << round;
    }
    // The child logs into its own copy of this vector, so this covers the parent's stores; a
    // failed write in the child shows through killAndReap().
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace engine
