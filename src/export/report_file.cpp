/*
 * Hands a built report to the atomic writer and returns its failure reason unchanged.
 */
#include "export/report_file.h"

#include "base/atomic_file.h"

namespace kestrova {

std::optional<std::string> WriteReportFile(const std::filesystem::path& path,
                                           std::string_view bytes) {
    return WriteFileAtomically(path, bytes);
}

}  // namespace kestrova
