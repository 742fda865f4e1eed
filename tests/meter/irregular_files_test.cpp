// A FIFO, a socket or a folder where the program reads or appends a file: refused at once,
// never waited on (a FIFO nobody writes would hold a blocking open or read for ever).

#include <gtest/gtest.h>

#include <string>

#include "base/regular_file.h"
#include "meter/connection_log.h"
#include "rates/rate_file.h"
#include "support/fakes.h"
#include "support/irregular_file.h"

namespace kestrova::testing {
namespace {

TEST(IrregularFiles, AreRefusedNotWaitedOn) {
    TempDir dir;
    for (const char* kind : kIrregularFileKinds) {
        SCOPED_TRACE(kind);
        const auto path = dir.path() / kind;
        ASSERT_TRUE(MakeIrregularFile(path, kind));
        const RegularFileText read = ReadRegularFile(path);
        EXPECT_FALSE(read.missing);
        EXPECT_EQ(read.problem, std::string(kNotRegularFile));
        std::string problem;
        EXPECT_EQ(OpenRegularFileToAppend(path, 0600, problem), -1);
        EXPECT_EQ(problem, kNotRegularFile);

        EXPECT_EQ(ReadRateFile(path), std::nullopt);             // a rate table
        EXPECT_FALSE(AppendToLog(path, {"Соединение начато"}));  // the connection log
        EXPECT_TRUE(ControlLogSize(path, 1));                    // its size control skips it
    }
    // A regular file and a missing one, for contrast.
    const auto file = dir.path() / "file";
    EXPECT_TRUE(ReadRegularFile(file).missing);
    std::string problem;
    const int fd = OpenRegularFileToAppend(file, 0600, problem);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);
    EXPECT_EQ(ReadRegularFile(file).text, "abc");
    EXPECT_EQ(ReadRegularFile(file).problem, std::nullopt);
}

}  // namespace
}  // namespace kestrova::testing
