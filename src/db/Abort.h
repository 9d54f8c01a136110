#pragma once
// The silent abort: a handler throws it to stop the operation under way (a post, an insert, a
// delete) without any message. The dataset leaves its state and the values typed as they were;
// the error dialog lets it pass without showing anything.

#include <exception>

namespace db {

class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace db
