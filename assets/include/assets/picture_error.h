#pragma once

#include <stdexcept>

// A picture inside the program could not be decoded: the program itself is damaged.
class PictureError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
