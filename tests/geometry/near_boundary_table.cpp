#include "near_boundary_table.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Read as in the C locale whatever locale the test runs in; 17 significant digits read back
// as the very double that was written.
bool ReadDouble(const std::string& text, double& value)
{
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
#else
    // emscripten's libc++ has no floating-point from_chars; its C library (musl) rounds
    // correctly and knows no decimal separator but '.'.
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && !text.empty() && end == text.c_str() + text.size();
#endif
}

} // namespace

NearBoundaryTable ReadNearBoundaryTable()
{
    NearBoundaryTable table;
    std::ifstream file(NEAR_BOUNDARY_TABLE);
    if (!file) {
        table.error = "cannot read " NEAR_BOUNDARY_TABLE;
        return table;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string frequency, cornerHeight;
        NearBoundaryRow row;
        fields >> frequency >> cornerHeight >> row.side >> row.feedPointHeight;
        if (fields.fail() || !ReadDouble(frequency, row.frequency) ||
            !ReadDouble(cornerHeight, row.cornerHeight)) {
            table.error = "malformed row: " + line;
            return table;
        }
        row.line = line;
        table.rows.push_back(std::move(row));
    }
    if (table.rows.size() < 4000)
        table.error = "the table lost rows";
    return table;
}
