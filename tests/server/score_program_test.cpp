// The zarvex2-scores program itself: started as a child on a free port, sent a score, stopped
// with a signal; and the ways it refuses to start.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "persist/score_submit.h"
#include "persist/temp_folder.h"
#include "score_store.h"
#include "server/raw_connection.h"
#include "server/running_program.h"

namespace {

using namespace std::chrono_literals;

// Generous: it only fails a program that never ends.
constexpr auto kExitDeadline = 30s;

class ScoreProgram : public testing::TestWithParam<int> {};

TEST_P(ScoreProgram, StoresAScoreAndStopsCleanlyOnASignal) {
    TempFolder temp;
    const std::string database = (temp.Path() / "scores.sqlite").string();
    {
        RunningProgram program({ZARVEX_SCORES_PROGRAM, "--port", "0", "--db", database});
        const std::string base = BaseFrom(program.Line());
        ASSERT_FALSE(base.empty());
        EXPECT_EQ(SubmitScore(base, "Ace", 900, "X").Status, SubmitStatus::Sent);
        program.Signal(GetParam());
        const int status = program.WaitForExit(kExitDeadline);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(program.Line(), "zarvex2-scores: stopped\n");
    }
    // Closed cleanly: the write-ahead log is folded back into the database file.
    EXPECT_FALSE(std::filesystem::exists(database + "-wal"));
    EXPECT_EQ(OpenScoreStore(database)->Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, ScoreProgram, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "Int");
                         });

// A client in the middle of its headers, or one that never sends anything, does not hold up
// the end: every connection is closed at once.
TEST(ScoreProgramEnding, SigtermEndsItWhileClientsAreSlowOrIdle) {
    TempFolder temp;
    RunningProgram program(
        {ZARVEX_SCORES_PROGRAM, "--port", "0", "--db", (temp.Path() / "s.sqlite").string()});
    const int port = PortOf(BaseFrom(program.Line()));
    ASSERT_GT(port, 0);
    RawConnection slow(port);
    RawConnection idle(port);
    ASSERT_TRUE(slow.Connected() && idle.Connected());
    ASSERT_TRUE(slow.Send("GET /cgi/version.pl?prg=Zarvex2&show&type=0 HTTP/1.1\r\nHost: x"));
    // A full request first proves both connections have been taken in by the server.
    ASSERT_EQ(SubmitScore("http://127.0.0.1:" + std::to_string(port), "Ace", 1, "X").Status,
              SubmitStatus::Sent);

    program.Signal(SIGTERM);
    const int status = program.WaitForExit(kExitDeadline);
    ASSERT_NE(status, -1) << "still running with a slow client connected";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    slow.ReadToEnd(kExitDeadline);
    EXPECT_TRUE(slow.ClosedByServer());
}

// The ways the program refuses to start: each says why on standard error and ends with its
// status (1: it cannot serve; 2: a wrong command line), without serving anything.
struct Refusal {
    const char* Name;
    std::vector<std::string> Arguments;  // after the program; "DIR" is the test's own folder
    int Status;
    std::string Message;  // the start of what it prints; "DIR" as above
};

class ScoreProgramRefuses : public testing::TestWithParam<Refusal> {};

std::string WithFolder(std::string text, const std::string& folder) {
    if (const auto at = text.find("DIR"); at != std::string::npos) text.replace(at, 3, folder);
    return text;
}

TEST_P(ScoreProgramRefuses, WithAClearMessageAndStatus) {
    TempFolder temp;
    std::vector<std::string> arguments = {ZARVEX_SCORES_PROGRAM};
    for (const std::string& argument : GetParam().Arguments)
        arguments.push_back(WithFolder(argument, temp.Path().string()));
    RunningProgram program(arguments);
    EXPECT_EQ(program.Line(), "");
    const int status = program.WaitForExit(kExitDeadline);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), GetParam().Status);
    EXPECT_EQ(program.ErrorText().rfind(WithFolder(GetParam().Message, temp.Path().string()), 0),
              0u);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ScoreProgramRefuses,
    testing::Values(
        // An empty name would have SQLite serve from a temporary database that vanishes.
        Refusal{"EmptyDatabase",
                {"--port", "0", "--db", ""},
                2,
                "zarvex2-scores: bad value \"\" for --db (a SQLite file or a postgresql:// "
                "address)\n"},
        Refusal{"DatabaseInAMissingFolder",
                {"--port", "0", "--db", "DIR/missing/scores.sqlite"},
                1,
                "zarvex2-scores: cannot open DIR/missing/scores.sqlite: unable to open database "
                "file\n"},
        Refusal{"UnreachablePostgres",
                {"--port", "0", "--db", "postgresql://nobody:secret@127.0.0.1:1/scores"},
                1,
                "zarvex2-scores: cannot open postgresql://nobody@127.0.0.1:1/scores"},
        Refusal{"AddressNotOfThisMachine",
                {"--port", "0", "--db", "DIR/s.sqlite", "--bind", "192.0.2.1"},
                1,
                "zarvex2-scores: cannot listen on 192.0.2.1:0: Cannot assign requested "
                "address\n"},
        Refusal{"PortOutOfRange", {"--port", "65536"}, 2, "zarvex2-scores: bad value \"65536\""},
        Refusal{"NegativeRateLimit", {"--rate-limit", "-1"}, 2, "zarvex2-scores: bad value"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.Name); });

// A second server on a port in use fails instead of sharing it: the kernel would otherwise
// split the submissions between two databases.
TEST(ScoreProgramPort, ASecondProgramOnAPortInUseEndsWithStatusOne) {
    TempFolder temp;
    RunningProgram first(
        {ZARVEX_SCORES_PROGRAM, "--port", "0", "--db", (temp.Path() / "a.sqlite").string()});
    const int port = PortOf(BaseFrom(first.Line()));
    ASSERT_GT(port, 0);
    RunningProgram second({ZARVEX_SCORES_PROGRAM, "--port", std::to_string(port), "--db",
                           (temp.Path() / "b.sqlite").string()});
    const int status = second.WaitForExit(kExitDeadline);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(second.ErrorText(), "zarvex2-scores: cannot listen on 127.0.0.1:" +
                                      std::to_string(port) + ": Address already in use\n");
    // The first one still takes every submission.
    EXPECT_EQ(SubmitScore("http://127.0.0.1:" + std::to_string(port), "Ace", 1, "X").Status,
              SubmitStatus::Sent);
}

// An IPv6 address is written in brackets, so the printed address can be pasted in a browser.
TEST(ScoreProgramPort, AnIpv6AddressIsPrintedInBrackets) {
    TempFolder temp;
    const std::string database = (temp.Path() / "s.sqlite").string();
    RunningProgram program(
        {ZARVEX_SCORES_PROGRAM, "--port", "0", "--db", database, "--bind", "::1"});
    const std::string line = program.Line();
    const std::string base = BaseFrom(line);
    ASSERT_EQ(base.rfind("http://[::1]:", 0), 0u) << line;
    EXPECT_EQ(line, "zarvex2-scores: serving " + base + "/ from " + database + "\n");
    EXPECT_EQ(SubmitScore(base, "Ace", 1, "X").Status, SubmitStatus::Sent);
}

}  // namespace
