#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrova {

// Start-up runs code from all over the program and its libraries, and the kernel maps each
// page it runs together with its neighbours (fault-around): most of the binary and of Qt's
// libraries stays resident all day for a tick and a tray that run a few pages of them. A page
// of code is only a view of the file's page cache; unmapped, it is mapped again from there,
// without reading the disk, when it next runs.
// Thread: any; called once start-up is done.

// An address range of the process's own mappings.
struct AddressRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::size_t residentKb = 0;
    bool operator==(const AddressRange&) const = default;
};

// The mappings in /proc/self/smaps text that are code read from a file and hold no page of
// their own: private, readable and executable, backed by a file, nothing anonymous (a page
// written to, such as a debugger's breakpoint, is the process's own copy and must stay).
std::vector<AddressRange> CleanCodeMappings(std::string_view smaps);

// Unmaps the resident pages of those mappings; the kilobytes given back.
std::size_t UnmapCleanCodePages();

}  // namespace kestrova
