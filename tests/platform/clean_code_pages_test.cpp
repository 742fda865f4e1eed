#include "platform/clean_code_pages.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_tree.h"

namespace kestrova {
namespace {

TEST(CleanCodePages, OnlyCodeReadFromAFileWithNothingOfItsOwnIsTaken) {
    const std::string smaps =
        // The program's code, resident: taken.
        "55d0a0000000-55d0a0100000 r-xp 00010000 fe:01 131 /usr/bin/kestrova\n"
        "Size:               1024 kB\n"
        "Rss:                 900 kB\n"
        "Anonymous:             0 kB\n"
        "AnonHugePages:         0 kB\n"
        "VmFlags: rd ex mr mw me\n"
        // Code with a page written to (a breakpoint): left.
        "7f0000000000-7f0000010000 r-xp 00000000 fe:01 132 /usr/lib/libQt6Core.so.6\n"
        "Rss:                  64 kB\n"
        "Anonymous:             4 kB\n"
        // Read-only data, and data: left.
        "7f0000010000-7f0000020000 r--p 00010000 fe:01 132 /usr/lib/libQt6Core.so.6\n"
        "Rss:                  64 kB\n"
        "Anonymous:             0 kB\n"
        "7f0000020000-7f0000030000 rw-p 00020000 fe:01 132 /usr/lib/libQt6Core.so.6\n"
        "Rss:                  64 kB\n"
        "Anonymous:            64 kB\n"
        // The kernel's own code, and a shared mapping: left.
        "7ffd00000000-7ffd00002000 r-xp 00000000 00:00 0 [vdso]\n"
        "Rss:                   8 kB\n"
        "Anonymous:             0 kB\n"
        "7f0000040000-7f0000050000 r-xs 00000000 fe:01 133 /usr/lib/other.so\n"
        "Rss:                  64 kB\n"
        "Anonymous:             0 kB\n"
        // Code with no field after it, last in the text: taken, nothing known resident.
        "7f0000060000-7f0000070000 r-xp 00000000 fe:01 134 /usr/lib/libm.so.6";
    const std::vector<AddressRange> want = {{0x55d0a0000000, 0x55d0a0100000, 900},
                                            {0x7f0000060000, 0x7f0000070000, 0}};
    EXPECT_EQ(CleanCodeMappings(smaps), want);
    EXPECT_TRUE(CleanCodeMappings("").empty());
    EXPECT_TRUE(CleanCodeMappings("garbage\nRss: 4 kB\n-\n").empty());
}

// The resident kilobytes of the mapping at `address`, as the kernel counts them.
std::size_t ResidentKbAt(const void* address) {
    std::ifstream file("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(file, line)) {
        unsigned long start = 0, end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2 &&
            line.find(" kB") == std::string::npos) {
            const auto at = reinterpret_cast<unsigned long>(address);
            inside = at >= start && at < end;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            return std::stoul(line.substr(4));
        }
    }
    return 0;
}

// Code mapped from a file and run through is given back and reads the same afterwards; a copy
// with a page of its own keeps it.
TEST(CleanCodePages, GivenBackCodeReadsTheSameAndAPageOfItsOwnStays) {
    const test::TempTree tree;
    const long page = ::sysconf(_SC_PAGESIZE);
    const std::size_t size = 16 * static_cast<std::size_t>(page);
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i % 26);
    tree.Write("code.bin", content);
    const std::string path = (tree.Root() / "code.bin").string();

    const auto mapCode = [&]() -> char* {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        void* address = ::mmap(nullptr, size, PROT_READ | PROT_EXEC, MAP_PRIVATE, fd, 0);
        ::close(fd);
        return address == MAP_FAILED ? nullptr : static_cast<char*>(address);
    };
    char* clean = mapCode();
    if (clean == nullptr && errno == EPERM) GTEST_SKIP() << "the temporary folder is noexec";
    ASSERT_NE(clean, nullptr);
    char* own = mapCode();
    ASSERT_NE(own, nullptr);
    // As a debugger sets a breakpoint: the page becomes the process's own copy.
    ASSERT_EQ(::mprotect(own, page, PROT_READ | PROT_WRITE), 0);
    own[5] = '!';
    ASSERT_EQ(::mprotect(own, page, PROT_READ | PROT_EXEC), 0);
    volatile int sum = 0;
    for (std::size_t i = 0; i < size; i += static_cast<std::size_t>(page))
        sum = sum + clean[i] + own[i];
    ASSERT_GT(ResidentKbAt(clean), 0u);

    EXPECT_GT(UnmapCleanCodePages(), 0u);
    EXPECT_EQ(ResidentKbAt(clean), 0u) << "the clean copy is still resident";
    EXPECT_GT(ResidentKbAt(own), 0u) << "the copy with a page of its own was given back";
    EXPECT_EQ(std::string(clean, size), content);
    EXPECT_EQ(own[5], '!');
    EXPECT_EQ(std::string(own + 6, size - 6), content.substr(6));
    ::munmap(clean, size);
    ::munmap(own, size);
}

}  // namespace
}  // namespace kestrova
