#pragma once

#include <string>
#include <vector>

// near_boundary.txt as the tests read it: inputs whose exact results lie within one 64-bit ulp
// of a display boundary, with the texts x87 arithmetic gives for them.
struct NearBoundaryRow {
    double frequency = 0;
    double cornerHeight = 0;
    std::string side;
    std::string feedPointHeight;
    std::string line; // as written, to name the row in a message
};

struct NearBoundaryTable {
    std::vector<NearBoundaryRow> rows;
    std::string error; // empty when every row was read
};

// Reads the committed table; a missing file or a malformed row is reported in error.
NearBoundaryTable ReadNearBoundaryTable();
